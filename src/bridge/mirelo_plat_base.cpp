#include "bridge/mirelo_plat_base.h"

#include "bridge/mirelo_bridge.h"
#include "engine/platform/preference_store.h"

namespace Mirelo {

void MireloPlatBase::CallStatic(const std::string& method, const std::vector<std::string>& args)
{
    // The host may act on a call at once (show an advert, quit): what the game
    // saved this frame is made durable before the call leaves.
    engine::PreferenceStore::CommitCurrent();
    SendToHost(MireloBridge::Sequence, method, args);
    ++MireloBridge::Sequence;
}

void MireloPlatBase::AppLogoOver() { CallStatic("AppLogo", {}); }

void MireloPlatBase::AppGameExit() { CallStatic("AppGameExit", {}); }

void MireloPlatBase::AppToast(std::string content, int time)
{
    CallStatic("AppToast", {std::move(content), std::to_string(time)});
}

void MireloPlatBase::AdInterstitialShow(std::string Scene, Action okCB, Action failCB)
{
    // Stored before the call: the answer can only come later, but it must find them.
    if (MireloBridge* bridge = MireloBridge::Ins.Get()) {
        bridge->CBAdInterstitialOk = std::move(okCB);
        bridge->CBAdInterstitialFail = std::move(failCB);
        bridge->interstitialWaiting = true;
    }
    CallStatic("AdInterstitialShow", {std::move(Scene)});
}

void MireloPlatBase::AdRewardShow(std::string Scene, std::string Portal, Action okCB, Action failCB)
{
    if (MireloBridge* bridge = MireloBridge::Ins.Get()) {
        bridge->CBAdRewardOk = std::move(okCB);
        bridge->CBAdRewardFail = std::move(failCB);
        bridge->rewardWaiting = true;
    }
    CallStatic("AdRewardShow", {std::move(Scene), std::move(Portal)});
}

}  // namespace Mirelo
