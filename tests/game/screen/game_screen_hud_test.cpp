// The HUD on the whole game screen: what a level start shows, the progress
// bar and score as platforms break, the key slots, the home controls, and a
// press on an empty tower starting the next level.
#include <gtest/gtest.h>

#include "app/ui_text_view.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/screen/game_screen_fixture.h"
#include "game/screen/transition.h"
#include "game/tower/platform.h"

namespace balltest {
namespace {

using Zorbel::StorageZorbel;

// Drives a whole game screen through level starts, presses and breaks, and reads the outcome back
// from the table's labels, images and objects. Saved level, score, coins and keys are written
// before StartGame, because the level start is what brings them onto the screen. After that a test
// moves time on with Frames, Play or PlayUntil, so that input and breaking platforms can reach the
// HUD. A few tests skip the ball and call the table's own methods to try exact numbers.
class GameScreenHud : public GameScreenTest {
protected:
    std::string Text(const engine::Handle<engine::Text>& text) const { return text ? text->text() : "<none>"; }
    float Bar() const { return table->levelProgressImage->fillAmount(); }
    bool HomeControlsShown() const
    {
        return table->tapToPlayObject->activeSelf() && table->btnSet->gameObject()->activeSelf()
            && table->btnActor->gameObject()->activeSelf() && table->rightObj->activeSelf();
    }
    // This is not the negation of HomeControlsShown: when only some of the four are active, both
    // return false, so a half-switched screen fails either check.
    bool HomeControlsHidden() const
    {
        return !table->tapToPlayObject->activeSelf() && !table->btnSet->gameObject()->activeSelf()
            && !table->btnActor->gameObject()->activeSelf() && !table->rightObj->activeSelf();
    }
};

TEST_F(GameScreenHud, ALevelStartShowsTheLevelNumbersTheScoreAnEmptyBarAndTheHomeControls)
{
    // The stored level is a zero-based index while the labels count from one, so 6 shows as 7 with
    // 8 next to it.
    StorageZorbel::SetLevel(6);
    StorageZorbel::SetScoreCurr(123);
    StartGame();
    EXPECT_EQ(Text(table->currentLevelText), "7");
    EXPECT_EQ(Text(table->nextLevelText), "8");
    EXPECT_EQ(Text(table->scoreText), "123");
    EXPECT_EQ(Bar(), 0.0f);
    EXPECT_TRUE(HomeControlsShown());
    EXPECT_EQ(table->totalPlatformsCount, static_cast<int>(screen->CurrentLevel().levelPlatformsData.size()));
}

TEST_F(GameScreenHud, InitShowsItsArgumentsAsPlainNumbers)
{
    StartGame();
    table->Init(7, 40, 123);
    EXPECT_EQ(Text(table->currentLevelText), "7");
    EXPECT_EQ(Text(table->nextLevelText), "8");
    EXPECT_EQ(Text(table->scoreText), "123");
    // Negative values are not clamped, and the next level is still the level plus one: -3 gives
    // -2.
    table->Init(-3, 40, -12);
    EXPECT_EQ(Text(table->currentLevelText), "-3");
    EXPECT_EQ(Text(table->nextLevelText), "-2");
    EXPECT_EQ(Text(table->scoreText), "-12");
}

TEST_F(GameScreenHud, TheBarIsTheShareOfTheLevelsPlatformsBrokenCountedFromTheTop)
{
    StartGame();
    table->Init(7, 40, 123);
    Zorbel::Platform* platform = tower->NextPlatform();
    ASSERT_NE(platform, nullptr);
    const int index = platform->platformIndex;
    // Indices count up from the bottom, so with 40 platforms the share broken is (40 - index) /
    // 40: 39 gives 1/40 = 0.025, 20 gives 20/40 = 0.5, and 0 gives 1.
    const struct {
        int platformIndex;
        float bar;
    } cases[] = {{39, 0.025f}, {20, 0.5f}, {0, 1.0f}};
    for (const auto& c : cases) {
        platform->platformIndex = c.platformIndex;
        table->OnPlayerDestructPlatform(platform);
        EXPECT_NEAR(Bar(), c.bar, 1e-6f) << "after platform " << c.platformIndex;
    }
    // The borrowed platform still stands in the tower's queue, so its real index is put back.
    platform->platformIndex = index;
}

TEST_F(GameScreenHud, BreakingPlatformsMovesTheBarAndTheScoreUntilTheLastFillsIt)
{
    StorageZorbel::SetScoreCurr(100);
    StartGame();
    const int total = table->totalPlatformsCount;
    Press();
    // Play stops as soon as the score rises, which must be after exactly one break: the bar is at
    // 1/total and the score at 101.
    ASSERT_TRUE(PlayUntil([this] { return screen->score > 100; }, 2));
    EXPECT_NEAR(Bar(), 1.0f / static_cast<float>(total), 1e-6f);
    EXPECT_EQ(Text(table->scoreText), "101");

    ASSERT_TRUE(PlayUntil([this] { return tower->PlatformsQueueCount() == 0; }, 20));
    EXPECT_FLOAT_EQ(Bar(), 1.0f);
    EXPECT_EQ(Text(table->scoreText), std::to_string(100 + total));
}

TEST_F(GameScreenHud, KeySlotsAreLitFromTheFirstForTheKeysHeldAndGreyOtherwise)
{
    using M = engine::UIMaterial;
    const struct {
        int keys;
        M slots[3];
    } cases[] = {
        {0, {M::Grey, M::Grey, M::Grey}},
        {1, {M::Default, M::Grey, M::Grey}},
        {2, {M::Default, M::Default, M::Grey}},
        {3, {M::Default, M::Default, M::Default}},
    };
    StartGame();
    ASSERT_EQ(table->keyList.size(), 3u);
    for (const auto& c : cases) {
        // Writing the store directly does not redraw the slots, so CoinUpdate has to follow before
        // they are read.
        engine::PreferenceStore::Current().PutInt(StorageZorbel::kKeys, c.keys);
        table->CoinUpdate();
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(table->keyList[i]->material(), c.slots[i]) << c.keys << " keys, slot " << i;
    }
}

TEST_F(GameScreenHud, TheSavedCoinsAndKeysShowFromTheLevelStart)
{
    StorageZorbel::AddCoin(321);
    StorageZorbel::AddKeys(2);
    StartGame();
    EXPECT_EQ(table->coin->label->text(), "321");
    EXPECT_EQ(table->keyList[1]->material(), engine::UIMaterial::Default);
    EXPECT_EQ(table->keyList[2]->material(), engine::UIMaterial::Grey);
}

TEST_F(GameScreenHud, AReleaseBeforeTheFirstPressDoesNotReachTheBall)
{
    StartGame();
    Release();
    Frames(3);
    EXPECT_FALSE(ball->isGameStarted);
    EXPECT_FALSE(ball->mouseDown);
    EXPECT_EQ(screen->score, 0);
    EXPECT_TRUE(HomeControlsShown());
}

TEST_F(GameScreenHud, TheHomeControlsHideAtTheFirstPressAndShowAgainAtTheNextLevelStart)
{
    StartGame();
    Press();
    Frames(2);
    EXPECT_TRUE(HomeControlsHidden());
    // Level index 0 is won by holding on.
    ASSERT_TRUE(PlayUntil([this] { return tower->PlatformsQueueCount() == 0; }, 20));
    Release();
    Frames(2);
    EXPECT_TRUE(HomeControlsHidden());

    // Winning and letting go leave the controls hidden; starting the next level is what brings
    // them back, now at index 1 and therefore labelled "2".
    screen->PlayGame(false);
    EXPECT_TRUE(HomeControlsShown());
    EXPECT_EQ(Text(table->currentLevelText), "2");
}

TEST_F(GameScreenHud, APressOnTheEmptyTowerStartsTheNextLevelBehindTheFade)
{
    StartGame();
    ASSERT_TRUE(HoldToWin());
    Frames(2);
    // The win dialog is put out of the way so that the press reaches the play surface.
    screen->GetDlgMgr()->SetActive(false);
    ASSERT_EQ(tower->NextPlatform(), nullptr);
    Press();
    Release();
    EXPECT_TRUE(Zorbel::Transition::Instance->IsFading());
    EXPECT_FALSE(ball->mouseDown);
    // The level changes when the fade has fully covered the screen, half a second in, so 0.6 s is
    // enough to find the new tower standing.
    Play(0.6f);
    EXPECT_EQ(screen->currentLevelIndex, 1);
    EXPECT_NE(tower->NextPlatform(), nullptr);
    EXPECT_FALSE(ball->isGameStarted);
}

}  // namespace
}  // namespace balltest
