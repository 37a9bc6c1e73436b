/*
 * Gives press feedback: a sound, and a tint on the listed graphics that is undone from recorded
 * colours. Init records those colours and, on an object without a UIButton, hooks the listener; a
 * UIButton calls the handlers itself. The record in `original` is what a release paints back, so
 * code that changes an item's normal colour has to call ResetOriginal afterwards.
 */
#include "app/ui_button_event.h"

#include "app/event_trigger_listener.h"
#include "app/ui_button.h"
#include "audio/res_audio.h"
#include "audio/sound_mgr.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/outline.h"

void UIButtonEvent::Init()
{
    // Both Awake and SetCommTouch lead here. A second run could record colours in mid-press and
    // overwrite listener slots assigned since.
    if (inited_) return;
    inited_ = true;
    ResetOriginal();
    if (gameObject()->GetComponent<UIButton>()) return;
    // A plain object learns of presses through its listener; the handle keeps
    // a removed feedback component from being called.
    EventTriggerListener* listener = EventTriggerListener::Get(gameObject());
    const engine::Handle<UIButtonEvent> self(this);
    listener->onDown = [self](engine::PointerEventData& e) {
        if (UIButtonEvent* feedback = self.Get()) feedback->OnPointerDown(e);
    };
    listener->onExit = [self](engine::PointerEventData& e) {
        if (UIButtonEvent* feedback = self.Get()) feedback->OnPointerExit(e);
    };
}

void UIButtonEvent::ResetOriginal()
{
    for (const auto& handle : items) {
        engine::Graphic* item = handle.Get();
        if (!item) continue;
        // A darkening label or icon must not catch the touch meant for the button under it.
        engine::GameObject* owner = item->gameObject();
        if (!owner->GetComponent<engine::Button>()) item->SetRaycastTarget(false);
        bool replaced = false;
        // An entry is updated in place, so repeated calls, or an item listed twice, still leave
        // one record per graphic.
        for (auto& entry : original)
            if (entry.first.Get() == item) {
                entry.second = item->color();
                replaced = true;
            }
        if (!replaced) original.emplace_back(item, item->color());
    }
}

const engine::Color* UIButtonEvent::OriginalOf(const engine::Graphic* item) const
{
    for (const auto& entry : original)
        if (item && entry.first.Get() == item) return &entry.second;
    return nullptr;
}

bool UIButtonEvent::TintsItems() const
{
    const auto* button = gameObject()->GetComponent<engine::Button>();
    return button && button->transition() == engine::SelectableTransition::ColorTint;
}

void UIButtonEvent::OnPointerDown(engine::PointerEventData&)
{
    // On a UIButton the sound waits for OnPointerClick, so a finger that only slides across stays
    // silent.
    if (sound && !gameObject()->GetComponent<UIButton>()) SoundMgr::play(ResAudio::GameMenu);
    if (!TintsItems()) return;
    for (const auto& handle : items) {
        engine::Graphic* item = handle.Get();
        if (!item) continue;
        const engine::Color c = item->color();
        // The factor works on the present colour: a red of 0.8 becomes 0.6, and an opacity of 1
        // becomes 0.75.
        item->SetColor({c.r * 0.75f, c.g * 0.75f, c.b * 0.75f, c.a * 0.75f});
        if (auto* outline = item->gameObject()->GetComponent<engine::Outline>()) outline->SetEnabled(false);
    }
}

void UIButtonEvent::OnPointerExit(engine::PointerEventData&)
{
    if (!TintsItems()) return;
    // TintsItems has just found this button, so it needs no null test below.
    const auto* button = gameObject()->GetComponent<engine::Button>();
    for (const auto& handle : items) {
        engine::Graphic* item = handle.Get();
        if (!item) continue;
        if (const engine::Color* c = OriginalOf(item)) item->SetColor(*c);
        // A switched-off button keeps its labels flat.
        if (auto* outline = item->gameObject()->GetComponent<engine::Outline>(); outline && button->enabled())
            outline->SetEnabled(true);
    }
}

void UIButtonEvent::OnPointerClick(engine::PointerEventData& e)
{
    // Without a UIButton the sound was already played on press.
    if (!sound || !gameObject()->GetComponent<UIButton>()) return;
    SoundMgr::play(ResAudio::GameMenu);
    OnPointerExit(e);
}

void UIButtonEvent::RemapReferences(const engine::CloneMap& map)
{
    // The recorded colours need no remapping, because a copy starts without them and records its
    // own in Init.
    for (auto& item : items) map.Remap(item);
}
