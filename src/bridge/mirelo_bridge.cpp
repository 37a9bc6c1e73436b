#include "bridge/mirelo_bridge.h"

#include <exception>

#include "engine/core/game_object.h"
#include "engine/core/log.h"

#ifdef __ANDROID__
#include "bridge/mirelo_plat_android.h"
#else
#include "bridge/mirelo_plat_desktop.h"
#include "engine/core/static_resets.h"
#endif

namespace Mirelo {
namespace {
const engine::StaticReset kReset("MireloBridge", [] { MireloBridge::ResetStatics(); });
}  // namespace

int32_t MireloBridge::Sequence = 1;
std::function<std::unique_ptr<IMireloBridge>()> MireloBridge::createPlat;

namespace {

// Answers Plat() while no bridge is alive (before the scene set-up, after its
// end), so a late request is a log line rather than a crash.
class NoHost final : public IMireloBridge {
public:
    void AppLogoOver() override { Drop("AppLogo"); }
    void AppGameExit() override { Drop("AppGameExit"); }
    void AppToast(std::string, int) override { Drop("AppToast"); }
    void AdInterstitialShow(std::string, Action, Action) override { Drop("AdInterstitialShow"); }
    void AdRewardShow(std::string, std::string, Action, Action) override { Drop("AdRewardShow"); }

private:
    static void Drop(const char* method) { engine::Log::Warning(std::string("No host bridge; dropped ") + method); }
};

// Runs a copy: a callback that makes a new request of its kind replaces the
// stored one while it is still running.
void Run(Action action)
{
    if (action) action();
}

}  // namespace

std::unique_ptr<IMireloBridge> MireloBridge::CreateDefaultPlat()
{
#ifdef __ANDROID__
    return std::make_unique<MireloPlatAndroid>();
#else
    return std::make_unique<MireloPlatDesktop>();
#endif
}

IMireloBridge* MireloBridge::Plat()
{
    static NoHost none;
    if (Ins && Ins->plat) return Ins->plat.get();
    return &none;
}

void MireloBridge::ResetStatics()
{
    Ins = nullptr;
    Sequence = 1;
    createPlat = nullptr;
    NativeMessages::Clear();
}

void MireloBridge::Awake()
{
    if (Ins && Ins != this) {
        // The first bridge keeps its callbacks and its host; this copy leaves
        // at once. The engine removes objects at the end of the frame, so the
        // copy is detached now and stays inert until then.
        duplicate_ = true;
        gameObject()->SetParent(nullptr, true);
        engine::Destroy(gameObject());
        return;
    }
    Ins = this;
    // The bridge lives for the whole run; the game has a single scene, so
    // nothing else is needed to keep its object across scene set-ups.
    plat = createPlat ? createPlat() : CreateDefaultPlat();
}

void MireloBridge::Start()
{
    if (duplicate_) return;
    // Start-up is over: the host may take down its logo screen.
    Plat()->AppLogoOver();
    // Back from the home screen: a full-screen advert. It stores no callbacks,
    // so it also drops those of an interstitial request still waiting.
    CBAppHomeResume = [] { Plat()->AdInterstitialShow("HomeResume", nullptr, nullptr); };
    CBAdRewardNoFill = [] { Plat()->AppToast(std::string(kAdsNotReady), 0); };
}

void MireloBridge::Update()
{
    if (duplicate_ || Ins != this) return;
    // Host messages first, then the host's own frame: whatever the host answers
    // now is delivered next frame, never inside the request that caused it.
    NativeMessages::Deliver();
    if (plat) plat->OnFrame();
}

void MireloBridge::OnDestroy()
{
    if (Ins == this) Ins = nullptr;
}

bool MireloBridge::OnNativeMessage(std::string_view method, const std::string& text)
{
    if (method != "OnMsgByNative") return false;
    OnMsgByNative(text);
    return true;
}

void MireloBridge::OnMsgByNative(const std::string& json)
{
    if (duplicate_) {
        // Messages belong to the first bridge, even when handed to a copy.
        if (Ins && Ins != this) Ins->OnMsgByNative(json);
        return;
    }
    // The quoted message is cut short: a broken host may send anything.
    constexpr size_t kQuoted = 200;
    auto quoted = [&json] { return json.substr(0, kQuoted) + (json.size() > kQuoted ? "..." : ""); };
    if (HostMessage::NestingDepth(json, kMaxMessageDepth) > kMaxMessageDepth) {
        engine::Log::Error("OnMsgByNative: a message nested deeper than " + std::to_string(kMaxMessageDepth)
            + " levels; ignored: " + quoted());
        return;
    }
    JsonValue msg;
    try {
        msg = JsonValue::parse(json);
    } catch (const JsonValue::exception& e) {
        engine::Log::Error("OnMsgByNative: not a JSON message (" + std::string(e.what()) + "): " + quoted());
        return;
    }

    const int sequence = HostMessage::ReadInt(msg, "Sequence");
    if (const auto it = Callbacks.find(sequence); it != Callbacks.end()) {
        // Taken out before it runs, so a handler that registers again or sends
        // another message cannot pull the entry from under itself.
        auto handler = std::move(it->second);
        Callbacks.erase(it);
        try {
            if (handler) handler(msg);
        } catch (const std::exception& e) {
            engine::Log::Error("Host reply " + std::to_string(sequence) + " failed: " + e.what());
        } catch (...) {
            engine::Log::Error("Host reply " + std::to_string(sequence) + " failed");
        }
        return;
    }
    Dispatch(HostMessage::ReadText(msg, "Method"), msg);
}

void MireloBridge::Answer(const std::string& method, bool& waiting, Action& ok, Action& fail, bool succeeded)
{
    if (!waiting) {
        engine::Log::Warning(method + ": no advert request waits for an answer; ignored");
        return;
    }
    waiting = false;
    Action okTaken = std::move(ok);
    Action failTaken = std::move(fail);
    ok = nullptr;
    fail = nullptr;
    Run(succeeded ? std::move(okTaken) : std::move(failTaken));
}

void MireloBridge::Dispatch(const std::string& method, const JsonValue& msg)
{
    if (method == "CbAppResumeByHome") {
        Run(CBAppHomeResume);
    } else if (method == "CbAdSplashClose") {
        Run(CbAdSplashClose);
    } else if (method == "CbAdRewardNoFill") {
        Run(CBAdRewardNoFill);
    } else if (method == "CbAdInterstitialRst") {
        Answer(method, interstitialWaiting, CBAdInterstitialOk, CBAdInterstitialFail,
            HostMessage::ReadInt(msg, "IsOk") == 1);
    } else if (method == "CbAdRewardRst") {
        Answer(method, rewardWaiting, CBAdRewardOk, CBAdRewardFail, HostMessage::ReadInt(msg, "IsOk") == 1);
    } else if (method == "CbAdVideoState") {
        if (auto state = CBAdVideoState) state(HostMessage::ReadInt(msg, "State"));
    } else if (method == "CbAdBannerShow" || method == "CbAdNativeShow") {
        auto shown = method == "CbAdBannerShow" ? CBAdBannerShow : CBAdNativeShow;
        if (shown)
            shown(HostMessage::ReadText(msg, "Scene"), HostMessage::ReadInt(msg, "Width"),
                HostMessage::ReadInt(msg, "Height"));
    }
    // Any other method is not ours: ignored.
}

}  // namespace Mirelo
