#pragma once
// A selectable that reports a completed tap: onClick fires on a click while
// the button is active and interactable. Listeners are added by code and are
// not copied when the button's object is cloned.
#include "engine/core/event.h"
#include "engine/ui/selectable.h"

namespace engine {

class Button : public Selectable, public IPointerClickHandler {
public:
    Button() = default;
    Button(const Button& other)
        : Selectable(other)
    {
    }

    Event<> onClick;

    void OnPointerClick(PointerEventData& eventData) override;
    // A tap from code: the same checks as a real click.
    void Press();

    std::unique_ptr<Component> CloneComponent() const override { return CloneAs(*this); }
};

}  // namespace engine
