// The game screen's results on the whole scene: which dialog a death opens,
// with what, and what a run start reads back.
#include <gtest/gtest.h>
#include <optional>

#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/ui/ui_find.h"
#include "game/resources/res_zorbel.h"
#include "game/screen/dialogs/dlg_game_over.h"
#include "game/screen/dialogs/dlg_game_revive.h"
#include "game/screen/dialogs/dlg_game_win.h"
#include "game/screen/game_screen_fixture.h"

namespace balltest {
namespace {

using Zorbel::StorageZorbel;

class GameScreenFlow : public GameScreenTest {};

TEST_F(GameScreenFlow, ADeathOpensTheReviveOfferOnlyFromTenPointsGainedAndOnlyOncePerRun)
{
    const struct {
        int gained;
        bool revived;
        bool offer;
    } cases[] = {{9, false, false}, {10, false, true}, {11, false, true}, {30, true, false}};
    StorageZorbel::SetScoreCurr(100);
    StartGame();
    for (const auto& c : cases) {
        screen->PlayStart();
        screen->revived = c.revived;
        screen->score = 100 + c.gained;
        screen->CheckGameOverRevive();
        WaitForTheDeathBeat();
        EXPECT_EQ(Zorbel::DlgGameRevive::IsShow(), c.offer) << c.gained << " gained";
        EXPECT_EQ(Zorbel::DlgGameOver::IsShow(), !c.offer) << c.gained << " gained";
        if (Zorbel::DlgGameRevive::IsShow()) Zorbel::DlgGameRevive::Current()->Dismiss();
        if (Zorbel::DlgGameOver::IsShow()) Zorbel::DlgGameOver::Current()->Dismiss();
        Play(1.2f);  // the dialogs' own flow runs out (a game over starts a new run)
        StorageZorbel::SetScoreCurr(100);
    }
}

TEST_F(GameScreenFlow, TheGameOverDialogJudgesThePointsGainedInTheRunNotTheTotal)
{
    // The dialog pays a coin from 20 points gained; a total of 105 is not enough.
    const struct {
        int score;
        int coinsPaid;
    } cases[] = {{105, 0}, {125, 1}};
    StartGame();
    for (const auto& c : cases) {
        StorageZorbel::SetScoreCurr(100);
        screen->PlayStart();
        screen->revived = true;  // straight to the game over
        const int coins = StorageZorbel::GetCoin();
        screen->score = c.score;
        screen->CheckGameOverRevive();
        WaitForTheDeathBeat();
        ASSERT_TRUE(Zorbel::DlgGameOver::IsShow());
        EXPECT_EQ(StorageZorbel::GetCoin() - coins, c.coinsPaid) << "score " << c.score;
        EXPECT_EQ(StorageZorbel::GetScoreCurr(), 0);
        EXPECT_EQ(StorageZorbel::GetScoreBest(), c.score);
        Zorbel::DlgGameOver::Current()->Dismiss();
        Play(1.2f);
    }
}

TEST_F(GameScreenFlow, AReviveRestoresTheBallOnTheSameTowerWithTheSameScore)
{
    StartGame();
    screen->score = 12;
    const int standing = tower->PlatformsQueueCount();
    screen->OnReviveOk(0.3f);
    EXPECT_TRUE(screen->revived);
    EXPECT_TRUE(ball->isEnabled);
    EXPECT_EQ(screen->score, 12);
    EXPECT_EQ(tower->PlatformsQueueCount(), standing);
}

}  // namespace
}  // namespace balltest

namespace balltest {
namespace {

// Held down through an obstacle, the ball dies: for a moment the player sees
// the breakup and the pulse with no dialog over them, then the result opens.
class DeathBeat : public GameScreenTest {
protected:
    void DieWithPoints(int gained)
    {
        StorageZorbel::SetLevel(9);  // a tower with obstacles all the way down
        StartGame(3);
        Press();
        ASSERT_TRUE(PlayUntil([this] { return !ball->isEnabled; }, 30)) << "the ball never died";
        Release();
        screen->score = gained;  // the run's points decide which dialog comes
        EXPECT_FALSE(Showing()) << "a dialog covers the death at once";
        Play(Zorbel::ZorbelActivity::kDeathBeatSeconds * 0.8f);
        EXPECT_FALSE(Showing()) << "a dialog covers the breakup";
        ASSERT_TRUE(PlayUntil(Showing, 1));
    }
    static bool Showing() { return Zorbel::DlgGameRevive::IsShow() || Zorbel::DlgGameOver::IsShow(); }
};

TEST_F(DeathBeat, AShortRunEndsInTheGameOverAfterTheBeat)
{
    DieWithPoints(5);
    EXPECT_TRUE(Zorbel::DlgGameOver::IsShow());
}

TEST_F(DeathBeat, ALongerRunGetsTheReviveOfferAfterTheBeat)
{
    DieWithPoints(15);
    EXPECT_TRUE(Zorbel::DlgGameRevive::IsShow());
}

}  // namespace
}  // namespace balltest

namespace balltest {
namespace {

class SkinFromTheWinDialog : public GameScreenTest {
protected:
    static bool Tap(const std::string& path)
    {
        const std::optional<engine::Vector2> point = engine::FindUIScreenPoint(path);
        if (!point) return false;
        engine::EventSystem::Current().PointerDown(*point, 0);
        engine::EventSystem::Current().PointerUp(*point, 0);
        Frames(1);
        return true;
    }
    // Any piece of the broken ball on screen.
    static bool BrokenBallShows()
    {
        const Zorbel::ResZorbel* registry = Zorbel::ResZorbel::Instance.Get();
        if (!registry || !registry->destructedParent) return false;
        for (const auto* renderer : registry->destructedParent->GetComponentsInChildren<engine::MeshRenderer>())
            if (renderer->gameObject()->activeInHierarchy()) return true;
        return false;
    }
};

// A skin bought and worn from the win dialog changes the ball's broken model
// too; the new one must not lie shattered on the tower under the dialog.
TEST_F(SkinFromTheWinDialog, LeavesNoShatteredBallUnderIt)
{
    StorageZorbel::AddCoin(100);
    StartGame();
    ASSERT_TRUE(HoldToWin());
    ASSERT_TRUE(PlayUntil([] { return Zorbel::DlgGameWin::IsShow(); }, 3));
    Play(1.0f);
    ASSERT_TRUE(Tap("DlgGameWin/btnBalls"));
    Play(0.5f);
    ASSERT_TRUE(Tap("DlgActors/items3"));
    ASSERT_TRUE(Tap("DlgActors/btnUnlock"));
    ASSERT_TRUE(Tap("DlgActors/btnClose"));
    Play(0.5f);
    ASSERT_EQ(StorageZorbel::GetActorIndex(), 3);
    ASSERT_TRUE(Zorbel::DlgGameWin::IsShow());
    EXPECT_FALSE(BrokenBallShows());
}

// The win confetti falls in front of the win dialog: only a camera drawn after
// the interface (the dimmer included) sees it.
TEST_F(GameScreenFlow, TheWinConfettiIsDrawnOverTheDialogs)
{
    StartGame();
    const engine::GameObject* confetti = engine::Scene::Current().Find("Main Camera/WinConfetti");
    ASSERT_NE(confetti, nullptr);
    ASSERT_NE(confetti->GetComponent<engine::ParticleSystem>(), nullptr);
    int seeing = 0;
    for (const engine::Camera* camera : engine::Camera::All()) {
        if (!camera->SeesLayer(confetti->layer())) continue;
        ++seeing;
        EXPECT_GE(camera->depth(), 1.0f) << camera->gameObject()->name();
    }
    EXPECT_EQ(seeing, 1);
}

}  // namespace
}  // namespace balltest
