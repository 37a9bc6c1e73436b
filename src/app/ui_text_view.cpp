/*
 * Forwards text, colour, sprite and touch settings to a label and its background, resolving the
 * handles at each call. Stroke settings go to the Outline on the label's own object, which
 * OutlineOf looks up every time, so no reference to it has to be kept or remapped.
 */
#include "app/ui_text_view.h"

#include "engine/core/scene.h"
#include "engine/ui/image.h"
#include "engine/ui/outline.h"
#include "engine/ui/text.h"

namespace {

engine::Outline* OutlineOf(const engine::Text* label)
{
    return label ? label->gameObject()->GetComponent<engine::Outline>() : nullptr;
}

}  // namespace

void UITextView::SetText(const std::string& text)
{
    if (engine::Text* l = label.Get()) l->SetText(text);
}

void UITextView::SetTextColor(const engine::Color& color)
{
    if (engine::Text* l = label.Get()) l->SetColor(color);
}

void UITextView::SetBackground(const engine::Sprite& bg_sprite)
{
    if (engine::Image* b = bg.Get()) b->SetSprite(bg_sprite);
}

void UITextView::SetTouchable(bool touchable)
{
    if (engine::Image* b = bg.Get()) b->SetRaycastTarget(touchable);
    if (engine::Text* l = label.Get()) l->SetRaycastTarget(touchable);
}

void UITextView::EnableStroke(bool enable)
{
    if (engine::Outline* outline = OutlineOf(label.Get())) outline->SetEnabled(enable);
}

void UITextView::SetStroke(const engine::Color& color)
{
    if (engine::Outline* outline = OutlineOf(label.Get())) outline->SetEffectColor(color);
}

engine::Color UITextView::color() const
{
    const engine::Text* l = label.Get();
    // A caller cannot tell a missing label from one whose colour is transparent black.
    return l ? l->color() : engine::Color::Clear();
}

// Copied handles still name the source's parts; unmapped, a clone would change the original's
// label.
void UITextView::RemapReferences(const engine::CloneMap& map)
{
    map.Remap(bg);
    map.Remap(label);
}
