/*
 * Supplies the builder functions for the dialog background and the toast, and fills in the
 * application root's service callbacks. RegisterAppTemplates only stores the builders under their
 * names; each one receives a root object and adds components and children to it. The toast builder
 * also hands its label and canvas group to UIToast, which needs both to show and fade a message.
 */
#include "app/app_setup.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "app/activity_stack.h"
#include "app/game_app.h"
#include "app/res_util.h"
#include "app/toast.h"
#include "app/ui_dialog.h"
#include "engine/core/resources.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_texture.h"

namespace {

// Has the same 20:3 shape as the 80 by 12 texture below. Both axes stretch 7.5 times, so the 4
// pixel corner becomes 30 units; changing one size alone would make the corners oval.
constexpr engine::Vector2 kToastSize{600, 90};

// A dark rounded rectangle, in the toast's proportions so the corners stay round
// when it is stretched over the panel; the corner edges are smoothed by coverage.
std::shared_ptr<const engine::UITexture> ToastPanelTexture()
{
    // Built on first use and then shared by every toast panel.
    static std::shared_ptr<const engine::UITexture> texture = [] {
        const int w = 80;
        const int h = 12;
        const float radius = 4;
        const engine::Color panel{0.08f, 0.08f, 0.08f, 0.85f};
        std::vector<engine::Color> pixels(static_cast<size_t>(w * h));
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // Distance from the pixel centre to the nearest point of the inner rectangle.
                const float cx = std::clamp(x + 0.5f, radius, w - radius);
                // The inner rectangle spans 4 to 76 across and 4 to 8 down. A pixel centre inside
                // it is its own nearest point, which gives distance 0 and full coverage.
                const float cy = std::clamp(y + 0.5f, radius, h - radius);
                const float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy);
                // Coverage falls from 1 to 0 over one pixel around the radius. Pixel (1, 0) has
                // its centre at (1.5, 0.5), about 4.30 from (4, 4), so it gets 4.5 - 4.30 = 0.20
                // and an opacity near 0.17. Pixel (0, 0) is 4.95 away and gets 0.
                const float coverage = std::clamp(radius + 0.5f - d, 0.0f, 1.0f);
                engine::Color c = panel;
                c.a *= coverage;
                pixels[static_cast<size_t>(y * w + x)] = c;
            }
        return engine::UITexture::Create(w, h, std::move(pixels), "ToastPanel");
    }();
    return texture;
}

void BuildDialogRoot(engine::GameObject* root)
{
    engine::RectTransform::Of(root)->Stretch();
    auto* bg = root->AddComponent<engine::Image>();
    bg->SetColor(UIDialog::GrayColor);
    bg->SetRaycastTarget(true);
}

void BuildToast(engine::GameObject* root)
{
    engine::RectTransform::Of(root)->SetSizeDelta(kToastSize);
    auto* group = root->AddComponent<engine::CanvasGroup>();
    group->SetAlpha(0);
    // A message never takes the touch meant for what lies under it.
    group->SetBlocksRaycasts(false);

    // Created before the label, because later siblings are drawn on top.
    engine::GameObject* panelObject = engine::GameObject::Create("Bg", root);
    engine::RectTransform::Of(panelObject)->Stretch();
    panelObject->AddComponent<engine::RawImage>()->SetTexture(ToastPanelTexture());

    engine::GameObject* labelObject = engine::GameObject::Create("Label", root);
    engine::RectTransform* labelRect = engine::RectTransform::Of(labelObject);
    labelRect->Stretch();
    // On a stretched rectangle the size delta is relative to the parent: the text area is 600 - 40
    // = 560 wide and as high as the panel.
    labelRect->SetSizeDelta({-40, 0});
    auto* label = labelObject->AddComponent<engine::Text>();
    label->SetColor(engine::Color::White());
    label->SetFontSize(30);
    label->SetAlignment(engine::TextAnchor::MiddleCenter);
    label->SetResizeTextForBestFit(true);  // a host's long message is drawn smaller, never cut

    auto* toast = root->AddComponent<UIToast>();
    toast->label = label;
    toast->canvas = group;
}

}  // namespace

void RegisterAppTemplates()
{
    engine::Resources::RegisterTemplate(UIDialog::kRootTemplate, BuildDialogRoot);
    engine::Resources::RegisterTemplate(ToastUtil::kTemplate, BuildToast);
}

void ConnectAppFramework()
{
    GameApp::services.cancelToast = [] { ToastUtil::Cancel(); };
    GameApp::services.notifyOrientation = [](bool horizontal) {
        // The stack is looked up on each call, so this link may be made before a stack exists, and
        // it keeps working when the stack is replaced.
        if (ActivityStack* stack = ActivityStack::Instance.Get()) stack->OnOrientationChange(horizontal);
    };
}
