/*
 * Attaches click, sound and pointer callbacks to scene objects. The pointer functions write slots
 * of the object's EventTriggerListener, and a later assignment to the same slot replaces the
 * earlier one, so the order of calls on an object matters. SetScrollButtonClick goes through the
 * engine button's own click event instead.
 */
#include "app/touch_registration.h"

#include "app/game_app.h"
#include "app/ui_button_event.h"
#include "audio/res_audio.h"
#include "audio/sound_mgr.h"
#include "engine/core/log.h"
#include "engine/ui/button.h"

void GameAppTouch::SetCommTouch(engine::Component* ui, IOnClickListener* lsr)
{
    if (ui) SetCommTouch(ui->gameObject(), lsr);
}

void GameAppTouch::SetCommTouch(engine::GameObject* go, IOnClickListener* lsr)
{
    if (!go) {
        engine::Log::Warning("SetCommTouch: no object to register");
        return;
    }
    EventTriggerListener::Get(go)->onClick = lsr;
    // Without a UIButton on the object, Init fills the listener's onDown and onExit, so a handler
    // set with SetTouchDown must come after this call to stay, and it then takes the place of the
    // press feedback.
    if (!go->GetComponent<UIButtonEvent>()) go->AddComponent<UIButtonEvent>()->Init();
    auto* button = go->GetComponent<engine::Button>();
    if (button && button->transition() == engine::SelectableTransition::ColorTint) {
        engine::ColorBlock colors = button->colors();
        colors.pressedColor = GameAppBase::pressed;
        colors.disabledColor = GameAppBase::disabled;
        colors.fadeDuration = 0.15f;
        button->SetColors(colors);
    }
}

void GameAppTouch::SetOnlySound(engine::GameObject* go)
{
    if (!go) return;
    EventTriggerListener::Get(go)->onDown = [](engine::PointerEventData&) { SoundMgr::play(ResAudio::GameMenu); };
}

void GameAppTouch::SetScrollButtonClick(engine::Button* button, IOnClickListener* lsr)
{
    if (!button) return;
    // Every click listener of the engine button was added by code, so all of them go.
    button->onClick.Clear();
    // The stored callback can outlive the listener and the object, so both are held as handles and
    // looked up at each tap.
    const InterfaceRef<IOnClickListener> listener(lsr);
    const engine::Handle<engine::GameObject> go(button->gameObject());
    button->onClick.Add([listener, go] {
        IOnClickListener* l = listener.Get();
        engine::GameObject* tapped = go.Get();
        if (l && tapped) l->OnClick(tapped);
    });
}

void GameAppTouch::SetTouchDown(engine::GameObject* go, EventTriggerListener::PointDelegate d)
{
    if (go) EventTriggerListener::Get(go)->onDown = std::move(d);
}

void GameAppTouch::SetTouchDrag(engine::GameObject* go, EventTriggerListener::PointDelegate d)
{
    if (go) EventTriggerListener::Get(go)->onDrag = std::move(d);
}

void GameAppTouch::SetTouchUp(engine::GameObject* go, EventTriggerListener::PointDelegate d)
{
    if (go) EventTriggerListener::Get(go)->onUp = std::move(d);
}
