// The settings: one row per switch (picture, name, on/off switch) and the
// level-jump row, which only shows when the game runs with --debug-levels.
#include <string>

#include "app/toggle_image.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/scene/layouts/dialog_kit.h"
#include "game/scene/layouts/dialog_layout_builders.h"
#include "game/screen/dialogs/dlg_setting.h"

namespace Zorbel::DialogLayouts {

using namespace DialogKit;

namespace {

constexpr int kJumpLevels[] = {1, 5, 10, 12, 20};

// A switch row; the switch button holds its on/off picture as a child.
engine::Button* SwitchRow(engine::GameObject* panel, const std::string& field, const std::string& icon,
    const std::string& text, float y, engine::Handle<ToggleImage>& picture)
{
    engine::GameObject* row = Node(panel, field + "Row", 0, y, 540, 110);
    Picture(Node(row, "icon", -220, 0, 72, 72), icon, Hex(0x4C6EF5));
    engine::Text* name = Label(Node(row, "name", -40, 0, 240, 80), text, 38, kInk);
    name->SetAlignment(engine::TextAnchor::MiddleLeft);

    engine::GameObject* go = Node(row, "btn" + field, 180, 0, 150, 76);
    engine::Image* hit = Picture(go, "pill", {1, 1, 1, 0.001f}, true);
    auto* button = go->AddComponent<engine::Button>();
    button->SetTargetGraphic(hit);
    engine::GameObject* img = Node(go, "img" + field, 0, 0, 150, 76);
    engine::Image* image = Picture(img, "switch_on", kWhite);
    auto* toggle = img->AddComponent<ToggleImage>();
    toggle->open = engine::Sprite{"switch_on", {150, 76}};
    toggle->close = engine::Sprite{"switch_off", {150, 76}};
    toggle->img = image;
    picture = toggle;
    return button;
}

}  // namespace

void BuildSetting(engine::GameObject* root)
{
    engine::RectTransform::Of(root)->Stretch();
    auto* dlg = root->AddComponent<DlgSetting>();
    // A panel just tall enough for its three switches, with a close button in its corner.
    engine::GameObject* panel = Panel(root, 0, 0, 600, 560);
    Title(panel, "Settings", -200);
    dlg->btnClose = IconButton(panel, "btnClose", 250, -230, 72, "close");

    dlg->btnVibration = SwitchRow(panel, "Vibration", "vibration", "Vibration", -80, dlg->imgVibration);
    dlg->btnMusic = SwitchRow(panel, "Music", "music", "Music", 40, dlg->imgMusic);
    dlg->btnSound = SwitchRow(panel, "Sound", "sound", "Sound", 160, dlg->imgSound);

    // The level-jump row (debug runs only) on a card of its own under the panel.
    engine::GameObject* tests = Node(root, "testsRow", 0, 400, 560, 170);
    Picture(tests, "panel", Hex(0xF7F8FC));
    Caption(tests, "caption", 0, -50, 560, "Jump to level", 28, kSoftInk, true);
    int i = 0;
    for (int level : kJumpLevels) {
        const float x = -220.0f + 110.0f * static_cast<float>(i);
        engine::GameObject* go = Node(tests, "Tests" + std::to_string(i), x, 25, 96, 76);
        engine::Image* bg = Picture(go, "pill", Hex(0x4C6EF5), true);
        auto* button = go->AddComponent<engine::Button>();
        button->SetTargetGraphic(bg);
        // The level number is the button's own text.
        Label(go, std::to_string(level), 34, kWhite);
        dlg->Tests.push_back(button);
        ++i;
    }
    dlg->testsRow = tests;
    tests->SetActive(false);
}

}  // namespace Zorbel::DialogLayouts
