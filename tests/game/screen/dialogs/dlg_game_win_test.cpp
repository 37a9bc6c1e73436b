/*
 * Checks what a won level pays and the timed sequence the win dialog then plays. Keys, key
 * progress and coins are saved before the win, because the win reads them, adds to them and saves
 * the result at once. The dialog then catches up on screen: coins fly in, a completed key flies to
 * its slot, and either the chest or the lucky skin dialog opens on top. Most timing tests sample
 * just before and just after such a moment. Closing the dialog starts the next level.
 */
#include <gtest/gtest.h>

#include "engine/ui/image.h"
#include "game/screen/dialogs/dlg_actors.h"
#include "game/screen/dialogs/dlg_game_gift.h"
#include "game/screen/dialogs/dlg_game_win.h"
#include "game/screen/dialogs/dlg_lucky_actor.h"
#include "support/dialog_scene.h"

using namespace Zorbel;

namespace {

class WinDialog : public testsupport::DialogScene {
protected:
    // Saved progress before the win, then the level is won.
    void WinWith(int keys, int keyProgress, int coins = 0)
    {
        // The saved values must be in place before the win, which adds its own 20 percent and 5
        // coins to them.
        StorageZorbel::AddKeys(keys);
        StorageZorbel::AddKeyProgress(keyProgress);
        StorageZorbel::AddCoin(coins);
        StartGame();
        game->OnGameWin();
    }
    // Pretends two earlier wins of this app run, so the next one is a lucky turn.
    static void TwoEarlierWins()
    {
        // Each call counts as a win of this run, so the call made by the next real win is the
        // third.
        ActorData::CanRecommend(true, true);
        ActorData::CanRecommend(true, true);
    }
    // A lit slot is drawn with the default material; a dark one has another.
    static bool SlotLit(int i)
    {
        return DlgGameWin::Current()->keyList[static_cast<size_t>(i)]->material() == engine::UIMaterial::Default;
    }
    static bool KeyFlying() { return Visible("DlgGameWin/keyTmp"); }
};

TEST_F(WinDialog, PaysFiveCoinsAndTwentyPercentAndNamesTheLevelJustWon)
{
    // The stored level counts from 0, so 6 is shown as level 7. The coins go from 7 to 12 and the
    // key progress from 0 to 20.
    StorageZorbel::SetLevel(6);
    WinWith(0, 0, 7);
    ASSERT_TRUE(DlgGameWin::IsShow());
    EXPECT_EQ(Coins(), 12);
    EXPECT_EQ(TextAt("DlgGameWin/levelText"), "Level  7");
    EXPECT_EQ(TextAt("DlgGameWin/deltaCoin/label"), "+5");
    EXPECT_EQ(TextAt("DlgGameWin/keyCurr/percent"), "20%");
    EXPECT_EQ(StorageZorbel::GetKeyProgress(), 20);
    EXPECT_TRUE(Visible("DlgGameWin/btn3x"));
}

TEST_F(WinDialog, WithProgressZeroNoKeyFliesAndTheSlotsStayDark)
{
    WinWith(0, 0);
    // 180 frames are 3 s, beyond the 2.5 s at which a chest would open. Checking each frame also
    // catches a key that shows only briefly.
    for (int frame = 0; frame < 180; ++frame) {
        Frames(1);
        ASSERT_FALSE(KeyFlying()) << "frame " << frame;
    }
    EXPECT_EQ(StorageZorbel::GetKeys(), 0);
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(SlotLit(i));
    EXPECT_FALSE(DlgGameGift::IsShow());
}

TEST_F(WinDialog, TheLevelCoinsFlyIntoTheBalanceWhichCountsUpFromTheOldOne)
{
    WinWith(0, 0, 10);
    // One flying coin for each of the 5 coins paid.
    EXPECT_EQ(engine::FindUIObject("DlgGameWin/flyCoin")->ChildCount(), 5);
    // The label holds the old balance at 0.5 s, shows the new one at 1.1 s, and the flying coins
    // are gone by 1.3 s.
    Play(0.5f);
    EXPECT_EQ(TextAt("DlgGameWin/coin/label"), "10");
    Play(0.6f);
    EXPECT_EQ(TextAt("DlgGameWin/coin/label"), "15");
    Play(0.2f);
    EXPECT_EQ(engine::FindUIObject("DlgGameWin/flyCoin")->ChildCount(), 0);
}

TEST_F(WinDialog, ProgressEightyWithTwoKeysCompletesTheThirdKeyAndOpensTheChestAtTwoAndAHalfSeconds)
{
    TwoEarlierWins();  // a lucky turn, which the full key set overrides
    WinWith(2, 80);
    // 80 + 20 fills the bar, which still shows 100% while the saved progress is already back at 0
    // and the third key is stored.
    EXPECT_EQ(TextAt("DlgGameWin/keyCurr/percent"), "100%");
    EXPECT_EQ(StorageZorbel::GetKeys(), 3);
    EXPECT_EQ(StorageZorbel::GetKeyProgress(), 0);
    EXPECT_FALSE(SlotLit(2)) << "the slots show the keys held before the win";

    // The waits add up from the win: nothing flies at 0.45 s and the key is under way at 0.55 s.
    Play(0.45f);
    EXPECT_FALSE(KeyFlying());
    Play(0.1f);
    EXPECT_TRUE(KeyFlying());
    Play(1.35f);  // 1.90 s
    EXPECT_TRUE(KeyFlying());
    EXPECT_FALSE(SlotLit(2));
    Play(0.1f);  // 2.00 s: landed
    EXPECT_FALSE(KeyFlying());
    EXPECT_TRUE(SlotLit(2));
    Play(0.4f);  // 2.40 s
    EXPECT_FALSE(DlgGameGift::IsShow());
    Play(0.15f);  // 2.55 s
    EXPECT_TRUE(DlgGameGift::IsShow());
    EXPECT_FALSE(Visible("DlgGameWin/deltaCoin"));
    // A lucky skin delayed by a key flight would have opened at 1.65 s, so by now its absence is
    // certain.
    Play(1);
    EXPECT_FALSE(DlgLuckyActor::IsShow());
}

TEST_F(WinDialog, TheKeyLandsOnTheSlotItFills)
{
    WinWith(1, 80);
    // The key lands at 2.0 s and is hidden then, so its position is compared shortly before, when
    // it has all but arrived.
    Play(1.9f);
    const engine::Vector2 key = engine::FindUICenter("DlgGameWin/keyTmp").value();
    const engine::Vector2 slot = engine::FindUICenter("DlgGameWin/keyList1").value();
    EXPECT_NEAR(key.x, slot.x, 1.0f);
    EXPECT_NEAR(key.y, slot.y, 1.0f);
}

TEST_F(WinDialog, TheKeyBarComesBackEmptyOnceTheKeyHasLanded)
{
    WinWith(1, 80);
    // The bar is hidden while the key flies, and at 2.5 s it is back with the progress that was
    // saved.
    Play(1.0f);
    EXPECT_FALSE(Visible("DlgGameWin/keyCurr"));
    Play(1.5f);
    EXPECT_TRUE(Visible("DlgGameWin/keyCurr"));
    EXPECT_EQ(TextAt("DlgGameWin/keyCurr/percent"), "0%");
}

TEST_F(WinDialog, WithThreeKeysHeldAKeyStillFliesToTheLastSlotAndTheChestOpensAgain)
{
    WinWith(3, 40);
    // 40 + 20 completes no key, yet with all three held the flight and the chest still follow.
    EXPECT_EQ(StorageZorbel::GetKeyProgress(), 60);
    EXPECT_EQ(TextAt("DlgGameWin/keyCurr/percent"), "60%");
    Play(1.0f);
    EXPECT_TRUE(KeyFlying());
    Play(1.6f);
    EXPECT_TRUE(DlgGameGift::IsShow());
    EXPECT_EQ(StorageZorbel::GetKeys(), 3);
}

TEST_F(WinDialog, ProgressEightyWithThreeKeysResetsTheProgressAndKeepsThreeKeys)
{
    WinWith(3, 80);
    EXPECT_EQ(TextAt("DlgGameWin/keyCurr/percent"), "100%");
    EXPECT_EQ(StorageZorbel::GetKeyProgress(), 0);
    // The completed key has no free slot: the progress is used up, but the number of keys stays at
    // three.
    EXPECT_EQ(StorageZorbel::GetKeys(), 3);
}

TEST_F(WinDialog, TheThirdWinOfTheRunAsksForTheLuckySkinAfterPointSixFiveSeconds)
{
    TwoEarlierWins();
    // 20 + 20 completes no key, so there is no flight to wait for and the dialog comes at 0.65 s.
    WinWith(0, 20);
    Play(0.6f);
    EXPECT_FALSE(DlgLuckyActor::IsShow());
    Play(0.1f);
    EXPECT_TRUE(DlgLuckyActor::IsShow());
}

TEST_F(WinDialog, AKeyFlightDelaysTheLuckySkinToOnePointSixFiveSeconds)
{
    TwoEarlierWins();
    // 80 + 20 completes the second of three keys. Its flight adds one second to the usual 0.65 s,
    // and no chest takes the turn because the set is not full.
    WinWith(1, 80);
    Play(1.6f);
    EXPECT_FALSE(DlgLuckyActor::IsShow());
    Play(0.1f);
    EXPECT_TRUE(DlgLuckyActor::IsShow());
}

TEST_F(WinDialog, TheAdvertForThreeTimesPaysFifteenMoreCoinsWhenItIsWatched)
{
    WinWith(0, 0);
    TakeCalls();
    ASSERT_TRUE(Click("DlgGameWin/btn3x"));
    EXPECT_FALSE(Visible("DlgGameWin/btn3x")) << "one offer per win";
    EXPECT_EQ(AdvertRequests(), std::vector{RewardCall("Win", "Reward3X")});
    RewardAnswer(true);
    // The win's 5 coins and the advert's 15 make 20. No time has passed since the win, so its 5
    // flying coins are still there next to the 15 new ones.
    EXPECT_EQ(Coins(), 20);
    EXPECT_EQ(engine::FindUIObject("DlgGameWin/flyCoin")->ChildCount(), 5 + 15);
}

TEST_F(WinDialog, AFailedAdvertPaysNothingAndTheOfferIsGone)
{
    WinWith(0, 0);
    ASSERT_TRUE(Click("DlgGameWin/btn3x"));
    RewardAnswer(false);
    EXPECT_EQ(Coins(), 5);
    EXPECT_FALSE(Visible("DlgGameWin/btn3x"));
    // The click must fail because the hidden button can no longer be reached, so a failed advert
    // cannot be retried.
    EXPECT_FALSE(Click("DlgGameWin/btn3x"));
}

TEST_F(WinDialog, ATapOutsideThePanelClosesItAndStartsTheNextLevel)
{
    StorageZorbel::SetLevel(4);
    WinWith(0, 0);
    Play(0.3f);
    Tap(360, 12);
    EXPECT_FALSE(DlgGameWin::IsShow());
    // The win moves the saved level from 4 to 5, and closing the dialog loads that one.
    EXPECT_EQ(game->currentLevelIndex, 5);
}

TEST_F(WinDialog, ATapOnThePanelKeepsItOpen)
{
    WinWith(0, 0);
    // The text is no button but lies on the panel, so the tap must not count as one outside it.
    ASSERT_TRUE(Click("DlgGameWin/levelText"));
    EXPECT_TRUE(DlgGameWin::IsShow());
}

TEST_F(WinDialog, TheBackKeyClosesItAndStartsTheNextLevel)
{
    StorageZorbel::SetLevel(2);
    WinWith(0, 0);
    Back();
    EXPECT_FALSE(DlgGameWin::IsShow());
    EXPECT_EQ(game->currentLevelIndex, 3);
}

TEST_F(WinDialog, ItsButtonsOpenTheSkinsAndTheSettingsAboveIt)
{
    WinWith(0, 0);
    ASSERT_TRUE(Click("DlgGameWin/btnBalls"));
    EXPECT_TRUE(DlgActors::IsShow());
    EXPECT_TRUE(DlgGameWin::IsShow());
    ASSERT_TRUE(Click("DlgActors/btnClose"));
    Play(0.3f);  // the skins dialog's grey background fades out
    ASSERT_TRUE(Click("DlgGameWin/btnSet"));
    EXPECT_TRUE(DlgSetting::IsShow());
    EXPECT_TRUE(DlgGameWin::IsShow());
}

}  // namespace

namespace {

// The thumb is still tapping at the tower when the level ends: the win dialog
// appears under it, and a tap made before the player could see it must not
// start the advert its button offers. A moment later the button works.
TEST_F(WinDialog, ATapCarriedOverFromPlayDoesNotPressAFreshDialogsButton)
{
    WinWith(0, 0);
    // The position is looked up once and tapped directly, as a thumb would hit that spot without
    // regard to what has appeared there.
    const std::optional<engine::Vector2> offer = engine::FindUIScreenPoint("DlgGameWin/btn3x");
    ASSERT_TRUE(offer);
    TakeCalls();
    for (const float wait : {0.0f, 0.1f, 0.2f}) {
        Play(wait);
        TapNow(offer->x, offer->y);
        EXPECT_TRUE(AdvertRequests().empty()) << "tap " << wait << " s after the win";
        // An early tap must not close the dialog either, which would start the next level unseen.
        ASSERT_TRUE(DlgGameWin::IsShow());
    }
    // Waiting the full delay once more puts the next tap past the blocked time, and the same spot
    // must now make exactly one request.
    Play(UIDialog::kOpensDuringPlayInputDelay);
    TapNow(offer->x, offer->y);
    EXPECT_EQ(AdvertRequests(), (std::vector<Mirelo::HostCall>{RewardCall("Win", "Reward3X")}));
}

}  // namespace
