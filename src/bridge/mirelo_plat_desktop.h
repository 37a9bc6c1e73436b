#pragma once
// The native host as simulated on desktop (and in tests and headless runs).
//
// It takes the same numbered host calls as the Android host and records each
// one for the automation layer. An advert request shows a full-screen advert
// panel with a countdown for a settable time (0 headless); when the countdown
// ends the host answers as its policy says:
//   ok      "CbAdRewardRst" / "CbAdInterstitialRst" with "IsOk" 1
//   fail    the same with "IsOk" 0
//   nofill  no panel; a rewarded request gets "CbAdRewardNoFill" then
//           "CbAdRewardRst" with "IsOk" 0, a full-screen one "CbAdInterstitialRst" 0
//   never   the panel shows and closes, and no answer ever comes
// The panel's close button ends a rewarded advert early, which earns nothing.
//
// Answers are posted as JSON text to the bridge's scene object and so arrive
// through OnMsgByNative in a later frame than the request, never inside it:
// adverts advance in OnFrame, which the bridge runs after its message delivery.
// A toast request shows its text through a hook (the toast layer sets it);
// an exit request calls the quit hook (the runner sets it).
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bridge/host_message.h"
#include "bridge/mirelo_plat_base.h"

namespace Mirelo {

enum class HostPolicy { Ok, Fail, NoFill, Never };

// "ok", "fail", "nofill", "never"; nothing for another word.
std::optional<HostPolicy> ParseHostPolicy(std::string_view text);
const char* HostPolicyName(HostPolicy policy);

// One call the game made to the host.
struct HostCall {
    int32_t seq = 0;
    std::string method;
    std::vector<std::string> args;
    JsonValue ToJson() const;
    // One line in the order of the state lines: {"seq":N,"method":"AdRewardShow","args":["Win","Reward3X"]}
    std::string ToJsonText() const;
    bool operator==(const HostCall&) const = default;
};

class MireloPlatDesktop : public MireloPlatBase {
public:
    struct Settings {
        HostPolicy policy = HostPolicy::Ok;
        float advertSeconds = 0;  // how long the advert panel shows, in unscaled seconds
        std::string bridgeObject{"MireloBridge"};  // where answers are addressed
        // Shows a toast's text for `time`; when unset the text goes to the log.
        std::function<void(const std::string& text, int time)> showToast;
        // Leaves the game; when unset the host only notes the request (ExitRequested).
        std::function<void()> quit;
    };
    // What every new desktop host starts with; the runner fills it from the command line.
    static Settings& Defaults();

    // The desktop host of the live bridge, or null when the bridge talks to another host.
    static MireloPlatDesktop* Active();

    MireloPlatDesktop();
    explicit MireloPlatDesktop(Settings settings);

    Settings& settings() { return settings_; }

    // Every host call since the last take, oldest first (the state line's hostCalls).
    std::vector<HostCall> TakeCalls();
    const std::vector<HostCall>& Calls() const { return calls_; }

    // The advert panel, for the renderer and the interface to draw.
    struct Advert {
        HostPolicy policy = HostPolicy::Ok;  // as it was when the request came
        bool rewarded = false;
        std::string scene;
        std::string portal;  // rewarded adverts only
        float remaining = 0;  // countdown, seconds
        bool showing = false;  // on screen since an earlier frame
        bool closedEarly = false;
    };
    bool AdvertShowing() const;
    // The advert on screen (or next to show), null when none is waiting.
    const Advert* CurrentAdvert() const { return adverts_.empty() ? nullptr : &adverts_.front(); }
    // The panel's close button: ends the advert on screen at the next frame.
    void CloseAdvert();

    bool ExitRequested() const { return exitRequested_; }

    void OnFrame() override;

protected:
    void SendToHost(int32_t sequence, const std::string& method, const std::vector<std::string>& args) override;

private:
    void Finish(const Advert& advert);
    void Post(const JsonValue& msg);

    Settings settings_;
    std::vector<HostCall> calls_;
    std::deque<Advert> adverts_;
    bool exitRequested_ = false;
};

}  // namespace Mirelo
