/*
 * Small factories that dialog builders combine into a widget tree. Nearly everything rests on
 * Node, which makes a centred rectangle, and on Picture and Label, which put a graphic on it; the
 * buttons and counters are these pieces nested, with sizes derived from the given height or font
 * size. In the buttons just the background takes touches, and it is also the button's target
 * graphic. PreviewCamera stands apart: it adds a second camera for 3D content.
 */
#include "game/scene/layouts/dialog_kit.h"

#include "app/ui_text_view.h"
#include "engine/core/layers.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/outline.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/screen/dialogs/dlg_preview_camera.h"

namespace Zorbel::DialogKit {

namespace {

// Cameras from this depth up draw over the interface.
constexpr float kOverInterfaceDepth = 1.0f;

}  // namespace

engine::Color Hex(unsigned rgb, float alpha)
{
    // Each channel is one byte scaled to 0..1: 0x4C6EF5 gives 76, 110 and 245, so about 0.30, 0.43
    // and 0.96. Bits above the lowest 24 are ignored, so alpha comes only from its own parameter.
    return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f, static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
        static_cast<float>(rgb & 0xFF) / 255.0f, alpha};
}

engine::GameObject* Node(engine::GameObject* parent, const std::string& name, float x, float y, float w, float h)
{
    engine::GameObject* go = engine::GameObject::Create(name, parent);
    engine::RectTransform* rect = engine::RectTransform::Of(go);
    rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect->SetPivot({0.5f, 0.5f});
    rect->SetSizeDelta({w, h});
    // Callers count y downwards while the anchored position counts it upwards, hence the sign
    // change: a title at y = -480 ends up 480 above the parent's centre.
    rect->SetAnchoredPosition({x, -y});
    return go;
}

engine::GameObject* Fill(engine::GameObject* parent, const std::string& name)
{
    engine::GameObject* go = engine::GameObject::Create(name, parent);
    engine::RectTransform::Of(go)->Stretch();
    return go;
}

engine::Image* Picture(engine::GameObject* go, const std::string& sprite, engine::Color color, bool touchable)
{
    auto* image = go->AddComponent<engine::Image>();
    image->SetSprite(engine::Sprite{sprite, {0, 0}});
    image->SetColor(color);
    image->SetRaycastTarget(touchable);
    return image;
}

engine::Text* Label(engine::GameObject* go, const std::string& text, int size, engine::Color color, bool bold)
{
    auto* label = go->AddComponent<engine::Text>();
    label->SetText(text);
    label->SetFontSize(size);
    label->SetColor(color);
    label->SetFontStyle(bold ? engine::FontStyle::Bold : engine::FontStyle::Normal);
    label->SetAlignment(engine::TextAnchor::MiddleCenter);
    // Text lies over the backgrounds of buttons, so it must let touches through to the graphic
    // behind it.
    label->SetRaycastTarget(false);
    // Numbers and counters grow with play: a long one is drawn smaller rather than wrapped or cut.
    label->SetResizeTextForBestFit(true);
    return label;
}

engine::GameObject* Panel(engine::GameObject* dialog, float x, float y, float w, float h)
{
    // Made before the panel so that the panel is drawn over it. Being 12 larger and 10 lower, it
    // sticks out 6 at each side and 16 at the bottom, while its top edge stays 4 inside the panel.
    engine::GameObject* shadow = Node(dialog, "shadow", x, y + 10, w + 12, h + 12);
    // Only the shadow's rim shows: the opaque panel covers its middle.
    Picture(shadow, "panel_shadow", {0, 0, 0, 0.25f})->SetFillCenter(false);
    engine::GameObject* panel = Node(dialog, "panel", x, y, w, h);
    Picture(panel, "panel", kPanel, true);
    return panel;
}

engine::Text* Title(engine::GameObject* panel, const std::string& text, float y)
{
    return Label(Node(panel, "title", 0, y, 560, 70), text, 48, kInk);
}

engine::Button* PillButton(engine::GameObject* parent, const std::string& name, float x, float y, float w, float h,
    engine::Color color, const std::string& icon, const std::string& text)
{
    engine::GameObject* go = Node(parent, name, x, y, w, h);
    engine::Image* bg = Picture(go, "pill", color, true);
    auto* button = go->AddComponent<engine::Button>();
    button->SetTargetGraphic(bg);
    const float iconSize = h * 0.56f;
    // The icon sits in the pill's left end and the label takes the rest. For a 440 x 100 button
    // the icon is 56 wide and centred at -162, so it ends at -134; the label is 320 wide, centred
    // at 30, and starts at -130. The icon must be created first, because the header promises it as
    // child 0.
    Picture(Node(go, "icon", -w * 0.5f + h * 0.5f + 8, 0, iconSize, iconSize), icon, kWhite);
    engine::Text* label
        = Label(Node(go, "label", h * 0.3f, 0, w - h - 20, h), text, static_cast<int>(h * 0.38f), kWhite);
    engine::GameObject* labelObject = label->gameObject();
    auto* outline = labelObject->AddComponent<engine::Outline>();
    outline->SetEffectColor({0, 0, 0, 0.18f});
    outline->SetEffectDistance({1.5f, -1.5f});
    return button;
}

engine::Button* IconButton(
    engine::GameObject* parent, const std::string& name, float x, float y, float size, const std::string& icon)
{
    engine::GameObject* go = Node(parent, name, x, y, size, size);
    engine::Image* bg = Picture(go, "circle", Hex(0x4C6EF5), true);
    auto* button = go->AddComponent<engine::Button>();
    button->SetTargetGraphic(bg);
    Picture(Node(go, "icon", 0, 0, size * 0.6f, size * 0.6f), icon, kWhite);
    return button;
}

engine::Button* TextButton(
    engine::GameObject* parent, const std::string& name, float x, float y, const std::string& text)
{
    engine::GameObject* go = Node(parent, name, x, y, 260, 72);
    // An invisible hit area, so the whole line takes the tap and not only the letters.
    engine::Image* hit = Picture(go, "pill", {1, 1, 1, 0.001f}, true);
    auto* button = go->AddComponent<engine::Button>();
    button->SetTargetGraphic(hit);
    Label(Node(go, "label", 0, 0, 260, 72), text, 34, kSoftInk);
    return button;
}

UITextView* CoinCounter(engine::GameObject* parent, const std::string& name, float x, float y, int size)
{
    const float w = static_cast<float>(size) * 5.6f;  // room for a balance of ten digits
    const float h = static_cast<float>(size) * 1.5f;
    engine::GameObject* go = Node(parent, name, x, y, w, h);
    Picture(go, "pill", {0.17f, 0.18f, 0.24f, 0.10f});
    const float icon = static_cast<float>(size) * 1.3f;
    // The icon keeps 4 units from the left edge and the label runs from the icon's right edge to 4
    // units before the right one. At size 40 the counter is 224 wide, the icon spans -108 to -56
    // and the label -56 to 108.
    engine::Image* bg = Picture(Node(go, "icon", -w * 0.5f + icon * 0.5f + 4, 0, icon, icon), "icon_coin", kWhite);
    engine::Text* label = Label(Node(go, "label", icon * 0.5f, 0, w - icon - 8, h), "0", size, kInk);
    auto* view = go->AddComponent<UITextView>();
    view->bg = bg;
    view->label = label;
    return view;
}

engine::GameObject* KeyIndicator(engine::GameObject* parent, const std::string& name, float x, float y, float size)
{
    engine::GameObject* go = Node(parent, name, x, y, size, size);
    // The dim key is on the node itself and the bright one on a child of the same size, so
    // switching the child off leaves the empty key showing.
    Picture(go, "icon_key", {0.75f, 0.76f, 0.8f, 0.6f});
    Picture(Node(go, "on", 0, 0, size, size), "icon_key", kWhite);
    return go;
}

engine::Text* Caption(engine::GameObject* parent, const std::string& name, float x, float y, float w,
    const std::string& text, int size, engine::Color color, bool bold)
{
    // The box is 1.6 times the font size high, so size 20 gets a height of 32.
    return Label(Node(parent, name, x, y, w, static_cast<float>(size) * 1.6f), text, size, color, bold);
}

void PreviewCamera(engine::GameObject* dialog, engine::GameObject* holder)
{
    // The holder's layer and the camera's culling mask have to name the same layer, or the preview
    // is not drawn.
    holder->SetLayer(engine::Layers::Actors);
    engine::GameObject* go = engine::GameObject::Create("previewCamera", dialog);
    auto* camera = go->AddComponent<engine::Camera>();
    camera->SetOrthographic(true);
    // Clearing only depth keeps the dialog already drawn behind the preview, and stops older depth
    // values from hiding the model.
    camera->SetClearFlags(engine::CameraClear::DepthOnly);
    camera->SetCullingMask(1u << engine::Layers::Actors);
    camera->SetDepth(kOverInterfaceDepth);
    go->AddComponent<ActorPreviewCamera>()->holder = holder;
}

}  // namespace Zorbel::DialogKit
