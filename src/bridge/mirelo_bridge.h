#pragma once
// The game's end of the native host bridge: one component per run, carried by
// the scene object the host addresses by name (kObjectName).
//
// App -> host: every request goes through Plat(), which stores the caller's
// advert callbacks here and makes one numbered host call.
// Host -> app: one JSON object per message, handed to OnMsgByNative on the main
// thread during a frame (see native_messages.h), which runs the waiting callback
// synchronously.
//
// Only the first bridge lives: a second one (from a later scene set-up) removes
// its own object at once and never talks to the host.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "bridge/host_message.h"
#include "bridge/imirelo_bridge.h"
#include "bridge/native_messages.h"
#include "engine/core/component.h"

namespace Mirelo {

class MireloBridge : public engine::Component, public INativeMessageReceiver {
public:
    // The name of the scene object the host sends its messages to.
    static constexpr std::string_view kObjectName = "MireloBridge";
    // The toast shown when the host has no rewarded advert (the comma is the full-width one).
    static constexpr std::string_view kAdsNotReady = "Ads is not ready\xEF\xBC\x8C"
                                                     "please try later or check your network.";

    // The live bridge.
    static inline engine::Handle<MireloBridge> Ins;
    // Number sent with the next host call; counts every call of the run from 1.
    static int32_t Sequence;

    Action CBAppHomeResume;  // the app came back from the home screen
    Action CbAdSplashClose;  // the host's splash advert closed
    Action CBAdRewardNoFill;  // the host has no rewarded advert to show
    Action CBAdInterstitialOk;  // outcome of the pending full-screen advert
    Action CBAdInterstitialFail;
    Action CBAdRewardOk;  // reward earned
    Action CBAdRewardFail;
    // Whether a request of each kind still waits for its answer. The first
    // answer takes the request's callbacks; any later one finds none and is
    // ignored, so no advert pays (or revives, or closes a dialog) twice.
    bool interstitialWaiting = false;
    bool rewardWaiting = false;
    std::function<void(int)> CBAdVideoState;
    std::function<void(const std::string&, int, int)> CBAdBannerShow;  // scene, width, height
    std::function<void(const std::string&, int, int)> CBAdNativeShow;  // scene, width, height
    // One-shot reply handlers keyed by the sequence number of their host call.
    std::map<int, std::function<void(const JsonValue&)>> Callbacks;

    // The host of the live bridge. Never null: without a bridge, a stand-in logs
    // and drops the request.
    static IMireloBridge* Plat();

    // Deeper nesting than this in a host message is refused unread.
    static constexpr int kMaxMessageDepth = 64;

    // One host message, the text of one JSON object.
    void OnMsgByNative(const std::string& json);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    bool OnNativeMessage(std::string_view method, const std::string& text) override;
    bool TakesNativeMessages() const override { return !duplicate_; }

    // Makes the host a new bridge talks to: the Android host on Android, the
    // desktop stand-in elsewhere. The runner or a test may replace it.
    static std::function<std::unique_ptr<IMireloBridge>()> createPlat;
    static std::unique_ptr<IMireloBridge> CreateDefaultPlat();
    // Back to the start of a run: no bridge, Sequence 1, no messages waiting (tests).
    static void ResetStatics();

private:
    void Dispatch(const std::string& method, const JsonValue& msg);
    // Runs the callback the answer chooses, once: both are taken out first.
    static void Answer(const std::string& method, bool& waiting, Action& ok, Action& fail, bool succeeded);

    std::unique_ptr<IMireloBridge> plat;
    bool duplicate_ = false;  // a second bridge, on its way out
};

}  // namespace Mirelo
