/*
 * Turns pointer, selection and interactable changes into a tint on the target graphic. Each
 * handler stores its flag and calls Transition, which works out the state afresh and hands it to
 * DoStateTransition, the step a subclass can replace. Selection is shared with the EventSystem:
 * this code asks it to select or clear an object, and hasSelection_ is set only when OnSelect
 * arrives.
 */
#include "engine/ui/selectable.h"

#include "engine/core/scene.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"

namespace engine {

// The copied targetGraphic_ still points at the source's graphic until RemapReferences runs on the
// clone.
Selectable::Selectable(const Selectable& other)
    : Component(other)
    , interactable_(other.interactable_)
    , transition_(other.transition_)
    , colors_(other.colors_)
    , targetGraphic_(other.targetGraphic_)
    , navigation_(other.navigation_)
{
}

void Selectable::SetInteractable(bool on)
{
    if (interactable_ == on) return;
    interactable_ = on;
    // interactable_ is already off here, so a handler that runs during the deselect sees the
    // Disabled state.
    if (!on && hasSelection_ && gameObject() && EventSystem::Current().currentSelectedGameObject() == gameObject())
        EventSystem::Current().SetSelectedGameObject(nullptr);
    Transition(false);
}

bool Selectable::IsInteractable() const
{
    // Without an object there are no canvas groups to ask, and the own flag decides alone.
    return interactable_ && (!gameObject() || CanvasGroup::AllowsInteraction(*gameObject()));
}

void Selectable::SetTransition(SelectableTransition t)
{
    transition_ = t;
    Transition(true);
}

void Selectable::SetColors(const ColorBlock& colors)
{
    colors_ = colors;
    Transition(false);
}

void Selectable::SetTargetGraphic(Graphic* graphic)
{
    targetGraphic_ = graphic;
    Transition(true);
}

SelectionState Selectable::currentSelectionState() const
{
    if (!IsInteractable()) return SelectionState::Disabled;
    // Both flags are needed: when a pressed finger slides off, pointerInside_ falls and the state
    // becomes Selected if the press selected the object, otherwise Normal. Sliding back gives
    // Pressed again, because pointerDown_ stays set until the release.
    if (pointerDown_ && pointerInside_) return SelectionState::Pressed;
    if (hasSelection_) return SelectionState::Selected;
    if (pointerInside_) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::Transition(bool instant)
{
    // Flags may change while disabled without touching the graphic; OnEnable shows the resulting
    // state later.
    if (!isActiveAndEnabled()) return;
    // A graphic added after the selectable is still found.
    if (!targetGraphic_ && gameObject()) targetGraphic_ = gameObject()->GetComponent<Graphic>();
    DoStateTransition(currentSelectionState(), instant);
}

void Selectable::DoStateTransition(SelectionState state, bool instant)
{
    if (transition_ != SelectableTransition::ColorTint) return;
    Graphic* target = targetGraphic_.Get();
    // A target that is missing or already destroyed gives null, and nothing is tinted.
    if (!target) return;
    Color c = colors_.normalColor;
    switch (state) {
    case SelectionState::Normal: c = colors_.normalColor; break;
    case SelectionState::Highlighted: c = colors_.highlightedColor; break;
    case SelectionState::Pressed: c = colors_.pressedColor; break;
    case SelectionState::Selected: c = colors_.selectedColor; break;
    case SelectionState::Disabled: c = colors_.disabledColor; break;
    }
    const float m = colors_.colorMultiplier;
    // The multiplier scales alpha as well: 2 turns an alpha of 0.5 into 1. A fade time of 0
    // applies the tint at once.
    target->CrossFadeColor({c.r * m, c.g * m, c.b * m, c.a * m}, instant ? 0.0f : colors_.fadeDuration, true, true);
}

void Selectable::OnPointerDown(PointerEventData&)
{
    if (IsInteractable() && navigation_ != NavigationMode::None && gameObject())
        EventSystem::Current().SetSelectedGameObject(gameObject());
    // Stored even when not interactable, so if SetInteractable turns it on while the finger is
    // still down and over it, Pressed shows.
    pointerDown_ = true;
    Transition(false);
}

void Selectable::OnPointerUp(PointerEventData&)
{
    pointerDown_ = false;
    Transition(false);
}

void Selectable::OnPointerEnter(PointerEventData&)
{
    pointerInside_ = true;
    Transition(false);
}

void Selectable::OnPointerExit(PointerEventData&)
{
    pointerInside_ = false;
    Transition(false);
}

void Selectable::OnSelect(BaseEventData&)
{
    hasSelection_ = true;
    Transition(false);
}

void Selectable::OnDeselect(BaseEventData&)
{
    hasSelection_ = false;
    Transition(false);
}

void Selectable::Awake()
{
    if (!targetGraphic_ && gameObject()) targetGraphic_ = gameObject()->GetComponent<Graphic>();
}

// Snaps, so the object does not appear in the plain look and then fade to its state.
void Selectable::OnEnable() { Transition(true); }

void Selectable::OnDisable()
{
    // Cleared so that enabling again does not start from an old press or selection. This comes
    // before the deselect below, which may call back into this object.
    pointerDown_ = pointerInside_ = hasSelection_ = false;
    if (gameObject() && EventSystem::Current().currentSelectedGameObject() == gameObject())
        EventSystem::Current().SetSelectedGameObject(nullptr);
    // Back to the plain look while switched off.
    if (Graphic* target = targetGraphic_.Get(); target && transition_ == SelectableTransition::ColorTint)
        target->CrossFadeColor(Color::White(), 0, true, true);
}

// Moves the clone's handle from the source's graphic to the matching one in the cloned tree.
void Selectable::RemapReferences(const CloneMap& map) { map.Remap(targetGraphic_); }

}  // namespace engine
