/*
 * Passes pointer events to the engine button and, when the object carries a UIButtonEvent, to that
 * component too, with enter reported as a press.
 */
#include "app/ui_button.h"

#include "app/ui_button_event.h"

void UIButton::OnPointerEnter(engine::PointerEventData& eventData)
{
    Button::OnPointerEnter(eventData);
    if (auto* feedback = gameObject()->GetComponent<UIButtonEvent>()) feedback->OnPointerDown(eventData);
}

void UIButton::OnPointerExit(engine::PointerEventData& eventData)
{
    Button::OnPointerExit(eventData);
    if (auto* feedback = gameObject()->GetComponent<UIButtonEvent>()) feedback->OnPointerExit(eventData);
}

void UIButton::OnPointerClick(engine::PointerEventData& eventData)
{
    // Feedback comes first, so item colours are back before click listeners run.
    if (auto* feedback = gameObject()->GetComponent<UIButtonEvent>()) feedback->OnPointerClick(eventData);
    Button::OnPointerClick(eventData);
}
