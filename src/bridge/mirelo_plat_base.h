#pragma once
// What every host implementation shares: each request stores its callbacks on
// the live bridge (replacing only those of its own kind) and becomes one
// numbered host call through CallStatic.
//
//   request                   method               args
//   AdInterstitialShow(S)     "AdInterstitialShow"  [S]
//   AdRewardShow(S, P)        "AdRewardShow"        [S, P]
//   AppLogoOver()             "AppLogo"             []
//   AppToast(text, time)      "AppToast"            [text, time in decimal]
//   AppGameExit()             "AppGameExit"         []
#include <cstdint>
#include <string>
#include <vector>

#include "bridge/imirelo_bridge.h"

namespace Mirelo {

class MireloPlatBase : public IMireloBridge {
public:
    void AppLogoOver() override;
    void AppGameExit() override;
    void AppToast(std::string content, int time) override;
    void AdInterstitialShow(std::string Scene, Action okCB, Action failCB) override;
    void AdRewardShow(std::string Scene, std::string Portal, Action okCB, Action failCB) override;

protected:
    // Sends MireloBridge::Sequence, the method and the arguments to the host,
    // then counts the number as used (numbers are never reused).
    void CallStatic(const std::string& method, const std::vector<std::string>& args);
    // The host call itself, with the sequence number it carries.
    virtual void SendToHost(int32_t sequence, const std::string& method, const std::vector<std::string>& args) = 0;
};

}  // namespace Mirelo
