/*
 * Routes the engine's pointer and selection events to whatever code has been attached to an
 * object. Code calls Get to find or add the receiver and fills its slots; the engine's event calls
 * then pass through one shared helper, except a click, which goes to a listener interface and
 * afterwards resets the button's tint.
 */
#include "app/event_trigger_listener.h"

#include "app/ui_button_event.h"
#include "engine/core/game_object.h"

namespace {

// A slot may replace itself while it runs: call a copy.
template <class Delegate, class Event>
void Fire(const Delegate& slot, Event& eventData)
{
    // Calling an empty std::function throws, so an event nobody subscribed to ends here.
    if (!slot) return;
    Delegate call = slot;
    call(eventData);
}

}  // namespace

EventTriggerListener* EventTriggerListener::Get(engine::GameObject* go)
{
    if (!go) return nullptr;
    if (auto* listener = go->GetComponent<EventTriggerListener>()) return listener;
    return go->AddComponent<EventTriggerListener>();
}

void EventTriggerListener::OnPointerClick(engine::PointerEventData& eventData)
{
    // The handle is taken before the call because the listener may destroy this object and this
    // component with it; after the call, only the local handle is used.
    const engine::Handle<engine::GameObject> self(gameObject());
    if (IOnClickListener* listener = onClick.Get()) listener->OnClick(gameObject());
    // The click may have destroyed or hidden the object; only a live one gets its tint back.
    if (engine::GameObject* go = self.Get())
        if (auto* feedback = go->GetComponent<UIButtonEvent>()) feedback->OnPointerExit(eventData);
}

void EventTriggerListener::OnPointerDown(engine::PointerEventData& eventData) { Fire(onDown, eventData); }
void EventTriggerListener::OnPointerEnter(engine::PointerEventData& eventData) { Fire(onEnter, eventData); }
void EventTriggerListener::OnPointerExit(engine::PointerEventData& eventData) { Fire(onExit, eventData); }
void EventTriggerListener::OnPointerUp(engine::PointerEventData& eventData) { Fire(onUp, eventData); }
void EventTriggerListener::OnDrag(engine::PointerEventData& eventData) { Fire(onDrag, eventData); }
void EventTriggerListener::OnSelect(engine::BaseEventData& eventData) { Fire(onSelect, eventData); }
void EventTriggerListener::OnUpdateSelected(engine::BaseEventData& eventData) { Fire(onUpdateSelect, eventData); }
