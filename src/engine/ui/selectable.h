#pragma once
// Base of the things a finger can use (buttons). It follows the pointer and
// shows its state on a target graphic.
//
// State, first match wins:
//   Disabled    not interactable (own flag, or a canvas group above says so)
//   Pressed     a finger pressed it and is still over it
//   Selected    it is the event system's selected object (a tap selects it)
//   Highlighted a finger is over it
//   Normal
// A finger that slides off while pressing shows the unpressed state; sliding
// back shows Pressed again.
// ColorTint: on every state change the target graphic's tint fades to the
// state's colour x colorMultiplier over fadeDuration (unscaled); becoming
// enabled snaps at once. Other transitions are stored for layouts and do nothing here.
// The target graphic defaults to the graphic on the same object.
#include "engine/ui/color_block.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/graphic.h"

namespace engine {

enum class SelectableTransition { None, ColorTint, SpriteSwap, Animation };
enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };
// Automatic: a tap selects the object; None: it never becomes selected.
enum class NavigationMode { None, Automatic };

class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
public:
    Selectable() = default;
    Selectable(const Selectable& other);

    bool interactable() const { return interactable_; }
    void SetInteractable(bool on);
    // Own flag and every canvas group above.
    bool IsInteractable() const;
    SelectableTransition transition() const { return transition_; }
    void SetTransition(SelectableTransition t);
    const ColorBlock& colors() const { return colors_; }
    void SetColors(const ColorBlock& colors);
    Graphic* targetGraphic() const { return targetGraphic_.Get(); }
    void SetTargetGraphic(Graphic* graphic);
    NavigationMode navigation() const { return navigation_; }
    void SetNavigation(NavigationMode mode) { navigation_ = mode; }

    SelectionState currentSelectionState() const;
    // A canvas group above changed what it allows.
    void OnCanvasGroupChanged() { Transition(false); }

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnPointerEnter(PointerEventData& eventData) override;
    void OnPointerExit(PointerEventData& eventData) override;
    void OnSelect(BaseEventData& eventData) override;
    void OnDeselect(BaseEventData& eventData) override;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    std::unique_ptr<Component> CloneComponent() const override { return CloneAs(*this); }
    void RemapReferences(const CloneMap& map) override;

protected:
    // Shows the state on the target graphic.
    virtual void DoStateTransition(SelectionState state, bool instant);

private:
    void Transition(bool instant);

    bool interactable_ = true;
    SelectableTransition transition_ = SelectableTransition::ColorTint;
    ColorBlock colors_;
    Handle<Graphic> targetGraphic_;
    NavigationMode navigation_ = NavigationMode::Automatic;
    // Pointer state (not copied by cloning).
    bool pointerDown_ = false;
    bool pointerInside_ = false;
    bool hasSelection_ = false;
};

}  // namespace engine
