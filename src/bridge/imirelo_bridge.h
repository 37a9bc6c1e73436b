#pragma once
// The host operations the game asks of the native host that embeds it:
// adverts, system toasts, the end of the start-up logo screen and leaving the app.
// Every caller reaches the host through MireloBridge::Plat().
#include <functional>
#include <string>

namespace Mirelo {

// A callback with no argument and no result (advert outcomes, host events).
using Action = std::function<void()>;

class IMireloBridge {
public:
    virtual ~IMireloBridge() = default;

    // Host operations, in slot order.
    virtual void AppLogoOver() = 0;
    virtual void AppGameExit() = 0;
    virtual void AppToast(std::string content, int time) = 0;
    virtual void AdInterstitialShow(std::string Scene, Action okCB, Action failCB) = 0;
    virtual void AdRewardShow(std::string Scene, std::string Portal, Action okCB, Action failCB) = 0;

    // Host-side work once per frame on the main thread, called by the live bridge
    // after it has delivered the frame's host messages. The Android host does its
    // work in its own process and needs none; the desktop stand-in runs its advert
    // panel here.
    virtual void OnFrame() {}
};

}  // namespace Mirelo
