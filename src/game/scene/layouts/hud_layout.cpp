#include "game/scene/layouts/hud_layout.h"

#include <string>

#include "app/ui_text_view.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/scene/layouts/ui_builder.h"
#include "game/screen/zorbel_table.h"

namespace Zorbel {

using namespace Layout;

namespace {

const engine::Color kWhite = engine::Color::White();

// The badges and the bar sit a little below the key slots and the coins, clear of them.
constexpr float kLevelRowY = 106;

engine::Text* LevelBadge(engine::GameObject* parent, const char* name, float x, engine::Color ring)
{
    engine::GameObject* badge = Node(parent, std::string(name) + "Badge", x, kLevelRowY, 68, 68);
    Picture(badge, "circle", ring);
    engine::GameObject* number = Fill(badge, name);
    return AddText(number, "1", 34, kWhite);
}

}  // namespace

HudLayout BuildHud(engine::GameObject* parent)
{
    HudLayout hud;
    // The play surface: the whole screen catches presses that no button takes.
    engine::GameObject* root = Fill(parent, "Table");
    Picture(root, "", engine::Color::Clear(), true);
    ZorbelTable* table = root->AddComponent<ZorbelTable>();
    hud.table = table;

    // Level progress: two badges with the bar between them.
    table->currentLevelText = LevelBadge(root, "currentLevelText", 150, Hex(0xFF5E78));
    table->nextLevelText = LevelBadge(root, "nextLevelText", 570, Hex(0xB0B3C0));
    engine::GameObject* barBack = Node(root, "levelProgress", 360, kLevelRowY, 360, 24);
    // A dark see-through track reads on the palest sky as well as on the deepest.
    Picture(barBack, "rounded", engine::Color(0.1f, 0.1f, 0.2f, 0.18f));
    engine::GameObject* barFill = Fill(barBack, "levelProgressImage");
    engine::Image* fill = Picture(barFill, "rounded", Hex(0xFF5E78));
    fill->SetType(engine::ImageType::Filled);
    fill->SetFillMethod(engine::FillMethod::Horizontal);
    fill->SetFillAmount(0);
    table->levelProgressImage = fill;

    // Score.
    engine::GameObject* score = Node(root, "scoreText", 360, 190, 400, 110);
    table->scoreText = AddText(score, "0", 84, kWhite);
    // A heavy dark edge: the score sits over the white pillar.
    AddOutline(score, {0.08f, 0.08f, 0.14f, 0.9f}, 4);

    // Coins, top right: the coin icon and the balance.
    engine::GameObject* coin = Node(root, "coin", 610, 40, 180, 56);
    auto* coinView = coin->AddComponent<UITextView>();
    engine::GameObject* coinIcon = Node(coin, "bg", 22, 28, 44, 44);
    coinView->bg = Picture(coinIcon, "icon_coin", kWhite);
    engine::GameObject* coinLabel = Node(coin, "label", 115, 28, 130, 56);
    coinView->label = AddText(coinLabel, "0", 36, kWhite, true, engine::TextAnchor::MiddleLeft);
    AddOutline(coinLabel);
    table->coin = coinView;

    // Three key slots, top left.
    for (int i = 0; i < 3; ++i) {
        engine::GameObject* slot
            = Node(root, "keyList" + std::to_string(i), 40.0f + 52.0f * static_cast<float>(i), 40, 44, 44);
        table->keyList.emplace_back(Picture(slot, "icon_key", kWhite));
    }

    // Home controls: the hint, the settings button, the right panel with the skins button.
    engine::GameObject* hint = Node(root, "tapToPlayObject", 360, 930, 520, 150);
    engine::GameObject* finger = Node(hint, "finger", 260, 40, 72, 72);
    Picture(finger, "finger", kWhite);
    engine::GameObject* hintText = Node(hint, "hintText", 260, 115, 520, 60);
    AddText(hintText, "HOLD TO SMASH", 44, kWhite);
    AddOutline(hintText);
    table->tapToPlayObject = hint;

    engine::GameObject* btnSet = Node(root, "btnSet", 70, 1200, 96, 96);
    table->btnSet = AddButton(btnSet, "gear", kWhite);

    engine::GameObject* right = Node(root, "rightObj", 650, 640, 110, 260);
    Picture(right, "rounded", engine::Color(1, 1, 1, 0.25f));
    table->rightObj = right;
    engine::GameObject* btnActor = Node(root, "btnActor", 650, 640, 96, 96);
    table->btnActor = AddButton(btnActor, "ball", kWhite);

    // The fire-mode bar beside the ball: white while filling, red in fire mode.
    engine::GameObject* combo = Node(root, "comboObject", 560, 640, 28, 260);
    Picture(combo, "rounded", engine::Color(0, 0, 0, 0.25f));
    engine::GameObject* comboFill = Fill(combo, "comboFillbarImage");
    engine::Image* comboImage = Picture(comboFill, "rounded", kWhite);
    comboImage->SetType(engine::ImageType::Filled);
    comboImage->SetFillMethod(engine::FillMethod::Vertical);
    comboImage->SetFillAmount(0);
    engine::GameObject* warning = Node(combo, "comboWarningObject", 14, -30, 48, 48);
    Picture(warning, "warning", Hex(0xFF3B30));
    warning->SetActive(false);
    combo->SetActive(false);
    hud.comboObject = combo;
    hud.comboFillbarImage = comboImage;
    hud.comboWarningObject = warning;
    return hud;
}

}  // namespace Zorbel
