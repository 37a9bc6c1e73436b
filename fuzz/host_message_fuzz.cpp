// Host messages as a broken host could send them: any bytes, one message per
// line, handed to the live bridge's OnMsgByNative while advert callbacks and
// reply handlers wait, as they do in a game. The last line also takes the
// engine's message delivery, and a few frames let the desktop host answer the
// requests the messages caused.
#include <stdexcept>
#include <string>
#include <string_view>

#include "bridge/host_message.h"
#include "bridge/mirelo_bridge.h"
#include "bridge/mirelo_plat_desktop.h"
#include "bridge/native_messages.h"
#include "engine/core/game_object.h"
#include "fuzz_support.h"

using Mirelo::HostMessage;
using Mirelo::JsonValue;
using Mirelo::MireloBridge;

namespace {

// Reply handlers wait under these sequence numbers; the seeds use them.
constexpr int kReadingReply = 7;
constexpr int kThrowingReply = 8;

// Whatever the callbacks see is read the way the game's dialogs read it.
int sink = 0;

MireloBridge& LiveBridge()
{
    static MireloBridge* bridge = [] {
        fuzzsupport::QuietLog();
        fuzzsupport::ResetEngine();
        MireloBridge::ResetStatics();
        MireloBridge* made
            = engine::GameObject::Create(std::string(MireloBridge::kObjectName))->AddComponent<MireloBridge>();
        fuzzsupport::Frames(1);
        return made;
    }();
    return *bridge;
}

void ArmCallbacks(MireloBridge& bridge)
{
    // Numbers as at the start of a run, so one input plays the same every time.
    MireloBridge::Sequence = 1;
    auto* plat = MireloBridge::Plat();
    plat->AdRewardShow(
        "Revive", "Revive", [] { ++sink; }, [] { --sink; });
    // A success callback that asks for another advert from inside the dispatch.
    plat->AdInterstitialShow(
        "GameOver", [] { MireloBridge::Plat()->AdInterstitialShow("GameWin", nullptr, nullptr); }, nullptr);
    bridge.CBAdVideoState = [](int state) { sink += state; };
    bridge.CBAdBannerShow = [](const std::string& scene, int width, int height) {
        sink += static_cast<int>(scene.size()) + (width ^ height);
    };
    bridge.CBAdNativeShow = bridge.CBAdBannerShow;
    bridge.Callbacks[kReadingReply] = [](const JsonValue& msg) {
        sink += HostMessage::ReadInt(msg, "IsOk") + HostMessage::ReadInt(msg, "State", -1);
        sink += static_cast<int>(HostMessage::ReadText(msg, "Scene").size());
        sink += static_cast<int>(HostMessage::TextForm(msg).size());
    };
    bridge.Callbacks[kThrowingReply] = [](const JsonValue& msg) {
        throw std::runtime_error("reply handler failed on " + HostMessage::ReadText(msg, "Method"));
    };
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    MireloBridge& bridge = LiveBridge();
    ArmCallbacks(bridge);

    const std::string input = fuzzsupport::Text(data, size);
    size_t start = 0;
    while (start <= input.size()) {
        size_t end = input.find('\n', start);
        if (end == std::string::npos) end = input.size();
        const std::string message = input.substr(start, end - start);
        if (end == input.size()) {
            Mirelo::NativeMessages::Send(std::string(MireloBridge::kObjectName), "OnMsgByNative", message);
        } else {
            bridge.OnMsgByNative(message);
        }
        start = end + 1;
    }
    // Delivery, then the desktop host's answers to whatever was asked, then
    // theirs: every chain of requests and answers ends within a few frames.
    auto* host = Mirelo::MireloPlatDesktop::Active();
    auto quiet = [host] { return Mirelo::NativeMessages::PendingCount() == 0 && !(host && host->CurrentAdvert()); };
    for (int frame = 0; frame < 20 && !(frame > 0 && quiet()); ++frame) fuzzsupport::Frames(1);
    if (!quiet()) fuzzsupport::Broken("the host and the bridge never go quiet", input);
    if (MireloBridge::Ins != &bridge) fuzzsupport::Broken("the bridge is gone", input);
    if (host) host->TakeCalls();
    return 0;
}
