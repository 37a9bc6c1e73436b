/*
 * Connects the HUD to the ball, the screen and saved progress. OnCreate wires the buttons and the
 * touch surface, and Init resets the labels and the bar for each run. While enabled, it listens to
 * the ball: the start of play hides the home controls, and each broken platform moves the progress
 * bar and refreshes the score. Presses go to the ball as long as the tower has a platform left,
 * and otherwise ask the screen for the next run.
 */
#include "game/screen/zorbel_table.h"

#include <string>

#include "app/actions.h"
#include "app/extend_kelvo.h"
#include "app/touch_registration.h"
#include "app/ui_text_view.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/ball/player_controller.h"
#include "game/progress/storage_zorbel.h"
#include "game/resources/res_zorbel.h"
#include "game/screen/dialogs/dlg_actors.h"
#include "game/screen/dialogs/dlg_setting.h"
#include "game/screen/zorbel_activity.h"
#include "game/tower/level_controller.h"
#include "game/tower/platform.h"

namespace Zorbel {

void ZorbelTable::OnCreate()
{
    // Relies on the screen having set Instance in its Awake; OnPointerDown reaches the tower
    // through this handle.
    game = ZorbelActivity::Instance;
    GameAppTouch::SetCommTouch(btnSet.Get(), this);
    GameAppTouch::SetCommTouch(btnActor.Get(), this);
    EventTriggerListener* touch = EventTriggerListener::Get(gameObject());
    touch->onDown = [this](engine::PointerEventData& e) { OnPointerDown(e); };
    touch->onUp = [this](engine::PointerEventData& e) { OnPointerUp(e); };
}

void ZorbelTable::OnEnable()
{
    PlayerController* ball = playerController.Get();
    if (!ball) return;
    // The returned ids are kept because OnDisable needs them to remove exactly these two
    // listeners; otherwise each new enable would add a second pair.
    destructListener_ = ball->onPlayerDestructPlatform.Add([this](Platform* p) { OnPlayerDestructPlatform(p); });
    startedListener_ = ball->onGameStarted.Add([this] { OnGameStarted(); });
}

void ZorbelTable::OnDisable()
{
    PlayerController* ball = playerController.Get();
    if (!ball) return;
    ball->onPlayerDestructPlatform.Remove(destructListener_);
    ball->onGameStarted.Remove(startedListener_);
}

void ZorbelTable::Init(int levelID, int totalPlatforms, int score)
{
    totalPlatformsCount = totalPlatforms;
    if (auto* t = currentLevelText.Get()) t->SetText(std::to_string(levelID));
    if (auto* t = nextLevelText.Get()) t->SetText(std::to_string(levelID + 1));
    if (auto* t = scoreText.Get()) t->SetText(std::to_string(score));
    // The bar starts empty and fills as platforms break.
    if (auto* bar = levelProgressImage.Get()) bar->SetFillAmount(0);
    HomeObjVisible(true);
}

void ZorbelTable::HomeObjVisible(bool isVisible)
{
    if (auto* o = tapToPlayObject.Get()) o->SetActive(isVisible);
    if (auto* b = btnSet.Get()) b->gameObject()->SetActive(isVisible);
    if (auto* b = btnActor.Get()) b->gameObject()->SetActive(isVisible);
    if (auto* o = rightObj.Get()) o->SetActive(isVisible);
}

void ZorbelTable::OnGameStarted() { HomeObjVisible(false); }

void ZorbelTable::CoinUpdate()
{
    if (UITextView* c = coin.Get()) c->SetText(std::to_string(StorageZorbel::GetCoin()));
    JudgeKeys();
}

void ZorbelTable::JudgeKeys()
{
    const int keys = StorageZorbel::GetKeys();
    ResZorbel* res = ResZorbel::Instance.Get();
    const engine::UIMaterial grey = res ? res->mGrayMaterial : engine::UIMaterial::Grey;
    // With 2 keys, slots 0 and 1 get the default material and slot 2 the grey one. Keys beyond the
    // number of slots have no effect.
    for (size_t i = 0; i < keyList.size(); ++i)
        if (engine::Image* slot = keyList[i].Get())
            slot->SetMaterial(static_cast<int>(i) < keys ? engine::UIMaterial::Default : grey);
}

void ZorbelTable::OnPlayerDestructPlatform(Platform* platform)
{
    // Platform indices count from the bottom, so the bar grows as they fall: with 20 platforms,
    // breaking index 19 gives 0.05 and index 0 gives 1. The count check keeps an empty level from
    // dividing by zero.
    if (auto* bar = levelProgressImage.Get(); bar && platform && totalPlatformsCount > 0)
        bar->SetFillAmount(
            1.0f - static_cast<float>(platform->platformIndex) / static_cast<float>(totalPlatformsCount));
    if (auto* t = scoreText.Get()) {
        // Shows the score as the screen holds it now, so points for this platform appear only if
        // they were added before the event was raised.
        t->SetText(std::to_string(ZorbelActivity::Score()));
        // A small pop for every point.
        ExtendKelvo::ClearActions(t, false);
        // Set after the running pop is cleared, so quick breaks restart it from 1.18 instead of
        // leaving two scalings to compete.
        ExtendKelvo::SetScale(t, 1.18f);
        Actions::scaleTo(t, 1.0f, 0.12f);
    }
}

void ZorbelTable::OnPointerDown(engine::PointerEventData& /*eventData*/)
{
    ZorbelActivity* screen = game.Get();
    LevelController* tower = screen ? screen->levelController.Get() : nullptr;
    // An empty tower means the level is over; the return keeps this press from also reaching the
    // ball.
    if (tower && !tower->NextPlatform()) {
        screen->PlayGame(true);
        return;
    }
    if (PlayerController* ball = playerController.Get()) ball->MouseDown();
}

void ZorbelTable::OnPointerUp(engine::PointerEventData& /*eventData*/)
{
    PlayerController* ball = playerController.Get();
    // A release that comes before play has started is ignored.
    if (ball && ball->isGameStarted) ball->MouseUp();
}

void ZorbelTable::OnClick(engine::GameObject* go)
{
    if (!go) return;
    if (btnSet && go == btnSet->gameObject())
        DlgSetting::ShowDlg();
    else if (btnActor && go == btnActor->gameObject())
        DlgActors::ShowDlg(nullptr);
}

}  // namespace Zorbel
