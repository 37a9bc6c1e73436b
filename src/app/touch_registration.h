#pragma once
// How screens wire their tappable objects, once, usually in a dialog's OnCreate:
//   GameAppTouch::SetCommTouch(button, this);   // and implement OnClick(go)
// The standard set-up gives every tappable thing the same feedback (menu
// sound, darker tint while pressed) and one click callback naming the object.
// These are the touch operations of the application root (GameAppBase).
#include "app/event_trigger_listener.h"

namespace engine {
class Button;
}

class GameAppTouch {
public:
    GameAppTouch() = delete;

    // The standard tappable set-up: clicks go to lsr (replacing an earlier
    // listener), press feedback is added once, and a colour-tint button gets
    // the app's pressed and disabled greys with a 0.15 s fade.
    static void SetCommTouch(engine::Component* ui, IOnClickListener* lsr);
    static void SetCommTouch(engine::GameObject* go, IOnClickListener* lsr);
    // Only the menu sound on press.
    static void SetOnlySound(engine::GameObject* go);
    // A tile inside a scrolling list: the button's click event reports to lsr,
    // and no pointer receiver is added, so drags still scroll the list.
    static void SetScrollButtonClick(engine::Button* button, IOnClickListener* lsr);
    static void SetTouchDown(engine::GameObject* go, EventTriggerListener::PointDelegate d);
    static void SetTouchDrag(engine::GameObject* go, EventTriggerListener::PointDelegate d);
    static void SetTouchUp(engine::GameObject* go, EventTriggerListener::PointDelegate d);
};
