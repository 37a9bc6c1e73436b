#pragma once
// The engine button with the app's press feedback: on a touch screen the
// finger entering the button is the touch, so the feedback component on the
// same object (UIButtonEvent) darkens on enter, restores on exit, and sounds
// on a completed tap, just before the button's own click event fires.
#include "engine/ui/button.h"

class UIButton : public engine::Button {
public:
    UIButton() = default;
    UIButton(const UIButton& other)
        : Button(other)
    {
    }

    void OnPointerEnter(engine::PointerEventData& eventData) override;
    void OnPointerExit(engine::PointerEventData& eventData) override;
    void OnPointerClick(engine::PointerEventData& eventData) override;

    std::unique_ptr<Component> CloneComponent() const override { return CloneAs(*this); }
};
