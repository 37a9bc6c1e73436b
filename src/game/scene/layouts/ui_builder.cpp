/*
 * Turns the HUD's coordinates, centres measured from the parent's top left, into engine
 * rectangles, and adds texts, outlines and image buttons. Callers make an object with Node or Fill
 * first, then hand it to the Add helpers, which attach components to it.
 */
#include "game/scene/layouts/ui_builder.h"

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/outline.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace Zorbel::Layout {

engine::GameObject* Node(engine::GameObject* parent, const std::string& name, float x, float y, float w, float h)
{
    engine::GameObject* go = engine::GameObject::Create(name, parent);
    engine::RectTransform* rect = engine::RectTransform::Of(go);
    // Both anchors share one point, so w and h stay the object's size whatever the parent
    // measures.
    rect->SetAnchors({0, 1}, {0, 1});
    rect->SetPivot({0.5f, 0.5f});
    rect->SetSizeDelta({w, h});
    // Anchored y grows upwards, hence the sign: a centre at (360, 190) becomes (360, -190).
    rect->SetAnchoredPosition({x, -y});
    return go;
}

engine::Text* AddText(
    engine::GameObject* go, const std::string& text, int size, engine::Color color, bool bold, engine::TextAnchor align)
{
    engine::Text* label = DialogKit::Label(go, text, size, color, bold);
    label->SetAlignment(align);
    return label;
}

void AddOutline(engine::GameObject* go, engine::Color color, float distance)
{
    auto* outline = go->AddComponent<engine::Outline>();
    outline->SetEffectColor(color);
    outline->SetEffectDistance({distance, -distance});
}

engine::Button* AddButton(engine::GameObject* go, const std::string& sprite, engine::Color color)
{
    engine::Image* image = Picture(go, sprite, color, true);
    auto* button = go->AddComponent<engine::Button>();
    button->SetTargetGraphic(image);
    return button;
}

}  // namespace Zorbel::Layout
