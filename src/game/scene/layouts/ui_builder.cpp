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
    rect->SetAnchors({0, 1}, {0, 1});
    rect->SetPivot({0.5f, 0.5f});
    rect->SetSizeDelta({w, h});
    rect->SetAnchoredPosition({x, -y});
    return go;
}

engine::GameObject* Fill(engine::GameObject* parent, const std::string& name)
{
    engine::GameObject* go = engine::GameObject::Create(name, parent);
    engine::RectTransform::Of(go)->Stretch();
    return go;
}

engine::GameObject* Centered(engine::GameObject* parent, const std::string& name, float x, float y, float w, float h)
{
    engine::GameObject* go = engine::GameObject::Create(name, parent);
    engine::RectTransform* rect = engine::RectTransform::Of(go);
    rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect->SetPivot({0.5f, 0.5f});
    rect->SetSizeDelta({w, h});
    rect->SetAnchoredPosition({x, -y});
    return go;
}

engine::Image* AddImage(engine::GameObject* go, const std::string& sprite, engine::Color color, bool raycast)
{
    auto* image = go->AddComponent<engine::Image>();
    if (!sprite.empty()) image->SetSprite(engine::Sprite{sprite, {0, 0}});
    image->SetColor(color);
    image->SetRaycastTarget(raycast);
    return image;
}

engine::Text* AddText(
    engine::GameObject* go, const std::string& text, int size, engine::Color color, bool bold, engine::TextAnchor align)
{
    auto* label = go->AddComponent<engine::Text>();
    label->SetText(text);
    label->SetFontSize(size);
    label->SetColor(color);
    label->SetFontStyle(bold ? engine::FontStyle::Bold : engine::FontStyle::Normal);
    label->SetAlignment(align);
    label->SetRaycastTarget(false);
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
    engine::Image* image = AddImage(go, sprite, color, true);
    auto* button = go->AddComponent<engine::Button>();
    button->SetTargetGraphic(image);
    return button;
}

engine::Color Hex(unsigned rgb, float alpha)
{
    return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f, static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
        static_cast<float>(rgb & 0xFF) / 255.0f, alpha};
}

}  // namespace Zorbel::Layout
