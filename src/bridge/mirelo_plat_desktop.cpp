/*
 * Plays the host's part on desktop. Each numbered call arrives in SendToHost, which records it and
 * then queues an advert, shows a toast or asks to quit. OnFrame works through the advert queue
 * from the front, and Finish turns each ended advert into the messages its policy calls for. Post
 * sends these by the same route as real host messages, and since the bridge delivers messages
 * before it calls OnFrame, an answer reaches the game in a later frame.
 */
#include "bridge/mirelo_plat_desktop.h"

#include <utility>

#include "bridge/mirelo_bridge.h"
#include "bridge/native_messages.h"
#include "engine/core/log.h"
#include "engine/core/static_resets.h"
#include "engine/core/time.h"

namespace Mirelo {
namespace {
const engine::StaticReset kReset("MireloPlatDesktop", [] { MireloPlatDesktop::Defaults() = {}; });
}  // namespace

// Names match exactly, case included; an unknown one gives nullopt, so the caller decides what to
// fall back on.
std::optional<HostPolicy> ParseHostPolicy(std::string_view text)
{
    if (text == "ok") return HostPolicy::Ok;
    if (text == "fail") return HostPolicy::Fail;
    if (text == "nofill") return HostPolicy::NoFill;
    if (text == "never") return HostPolicy::Never;
    return std::nullopt;
}

const char* HostPolicyName(HostPolicy policy)
{
    switch (policy) {
    case HostPolicy::Ok: return "ok";
    case HostPolicy::Fail: return "fail";
    case HostPolicy::NoFill: return "nofill";
    case HostPolicy::Never: return "never";
    }
    return "ok";
}

JsonValue HostCall::ToJson() const { return JsonValue{{"seq", seq}, {"method", method}, {"args", args}}; }

// The ordered type keeps the keys as written here, seq, method, args; ToJson's plain type sorts
// them by name.
std::string HostCall::ToJsonText() const
{
    using Line = nlohmann::ordered_json;
    return Line{{"seq", seq}, {"method", method}, {"args", args}}.dump(-1, ' ', false, Line::error_handler_t::replace);
}

MireloPlatDesktop::Settings& MireloPlatDesktop::Defaults()
{
    static Settings defaults;
    return defaults;
}

// Null also when the live bridge talks to another kind of host, such as one made by createPlat,
// because the cast then fails.
MireloPlatDesktop* MireloPlatDesktop::Active()
{
    if (!MireloBridge::Ins) return nullptr;
    return dynamic_cast<MireloPlatDesktop*>(MireloBridge::Plat());
}

// Works on a copy of Defaults(), so later changes to the defaults reach only instances made
// afterwards.
MireloPlatDesktop::MireloPlatDesktop()
    : MireloPlatDesktop(Defaults())
{
}

MireloPlatDesktop::MireloPlatDesktop(Settings settings)
    : settings_(std::move(settings))
{
}

// The swap leaves the record empty, so each call is handed out once.
std::vector<HostCall> MireloPlatDesktop::TakeCalls()
{
    std::vector<HostCall> taken;
    taken.swap(calls_);
    return taken;
}

void MireloPlatDesktop::SendToHost(int32_t sequence, const std::string& method, const std::vector<std::string>& args)
{
    // Recorded before it is acted on, so the toast and quit callbacks below already find the call
    // in the list.
    calls_.push_back({sequence, method, args});

    if (method == "AdRewardShow" || method == "AdInterstitialShow") {
        Advert advert;
        // The policy is fixed at request time; changing the settings later does not alter an
        // advert already queued.
        advert.policy = settings_.policy;
        advert.rewarded = method == "AdRewardShow";
        advert.scene = args.empty() ? std::string() : args[0];
        advert.portal = advert.rewarded && args.size() > 1 ? args[1] : std::string();
        advert.remaining = settings_.advertSeconds > 0 ? settings_.advertSeconds : 0;
        adverts_.push_back(std::move(advert));
    } else if (method == "AppToast") {
        const std::string& text = args.empty() ? std::string() : args[0];
        const int time = args.size() > 1 ? HostMessage::ParseInt(args[1]) : 0;
        if (settings_.showToast)
            settings_.showToast(text, time);
        else
            engine::Log::Info("Toast: " + text);
    } else if (method == "AppGameExit") {
        exitRequested_ = true;
        if (settings_.quit) settings_.quit();
    }
    // "AppLogo": there is no splash screen on desktop; the call is only recorded.
}

// True from the moment of the request, before OnFrame has marked the advert as showing.
bool MireloPlatDesktop::AdvertShowing() const
{
    for (const Advert& a : adverts_)
        if (a.policy != HostPolicy::NoFill) return true;
    return false;
}

// Only sets a flag; the advert leaves the queue, and is answered, in the next OnFrame.
void MireloPlatDesktop::CloseAdvert()
{
    if (!adverts_.empty()) adverts_.front().closedEarly = true;
}

void MireloPlatDesktop::OnFrame()
{
    // The advert in front counts down from the frame after it came on screen;
    // several adverts asked for at once show one after the other.
    bool ticked = false;
    while (!adverts_.empty()) {
        Advert& front = adverts_.front();
        if (front.policy == HostPolicy::NoFill) {
            // Nothing to show: the host says so at once.
        } else if (!front.showing) {
            front.showing = true;
        } else if (!ticked) {
            // With 1 second to run and frames of 0.4, the first frame only marks the advert as
            // showing, the next two leave 0.6 and 0.2, and the fourth ends it. A length of 0 ends
            // in the first frame.
            front.remaining -= engine::Time::unscaledDeltaTime();
            ticked = true;
        }
        const bool over = front.policy == HostPolicy::NoFill || front.closedEarly || front.remaining <= 0;
        if (!over) break;
        // Finish from a copy: answering must not depend on the queue entry staying put.
        const Advert done = std::move(front);
        adverts_.pop_front();
        Finish(done);
    }
}

void MireloPlatDesktop::Finish(const Advert& advert)
{
    const char* result = advert.rewarded ? "CbAdRewardRst" : "CbAdInterstitialRst";
    switch (advert.policy) {
    // Nothing is posted, so the bridge's waiting flag stays set and the caller's callbacks stay
    // stored.
    case HostPolicy::Never: return;
    case HostPolicy::NoFill:
        // Posted ahead of the result: the bridge has a separate callback for no fill, while the
        // result below is what settles the request as failed.
        if (advert.rewarded) Post({{"Method", "CbAdRewardNoFill"}});
        Post({{"Method", result}, {"IsOk", 0}});
        return;
    case HostPolicy::Fail: Post({{"Method", result}, {"IsOk", 0}}); return;
    // Closing early matters only for rewarded adverts; an interstitial cut short still answers 1.
    case HostPolicy::Ok:
        // Leaving a rewarded advert before its end earns nothing.
        Post({{"Method", result}, {"IsOk", advert.rewarded && advert.closedEarly ? 0 : 1}});
        return;
    }
}

void MireloPlatDesktop::Post(const JsonValue& msg)
{
    // The message carries no Sequence, which the bridge reads as 0; host calls are numbered from
    // 1, so it is handled by its Method instead of as a numbered reply.
    NativeMessages::Send(settings_.bridgeObject, "OnMsgByNative", msg.dump());
}

}  // namespace Mirelo
