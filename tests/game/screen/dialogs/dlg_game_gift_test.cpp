/*
 * Plays the chest dialog that follows a win with three keys. Each opened chest spends a key and
 * credits its coins at once, while the flying coins and the label catch up later. When the keys
 * run out, the first pass ends in an advert offer, and a watched advert closes the chests and
 * gives three new keys for a second pass that closes by itself. The tests step the clock to just
 * before and just after each expected moment, and the win dialog below must show the remaining
 * keys and coins.
 */
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <string>

#include "engine/core/random.h"
#include "engine/ui/image.h"
#include "game/screen/dialogs/dlg_game_gift.h"
#include "game/screen/dialogs/dlg_game_win.h"
#include "support/dialog_scene.h"

using namespace Zorbel;

namespace {

class GiftDialog : public testsupport::DialogScene {
protected:
    // A win with three keys held: the chest opens over the win dialog 2.5 s later.
    void OpenWithThreeKeys()
    {
        StorageZorbel::AddKeys(3);
        StartGame();
        game->OnGameWin();
        Play(2.6f);
        ASSERT_TRUE(DlgGameGift::IsShow());
    }
    // Taps chest i; returns the coins it paid. (Players open one chest at a time,
    // so the tests leave each flight time to start before the next tap.)
    int OpenChest(int i)
    {
        // The difference can be taken right after the tap because the balance changes at once;
        // only the display waits for the coins to fly.
        const int before = Coins();
        EXPECT_TRUE(Click("DlgGameGift/items" + std::to_string(i) + "/lid"));
        return Coins() - before;
    }
    static bool OfferShown() { return Visible("DlgGameGift/bomReward/btnReward"); }
    static bool NoticeShown() { return Visible("DlgGameGift/bomTip"); }
    // Counts the lit keys of one row. The row name is a prefix to which the slot number 0 to 2 is
    // added, as in keyListTop0.
    static int KeysShown(const std::string& row)
    {
        int n = 0;
        for (int i = 0; i < 3; ++i) n += Visible("DlgGameGift/" + row + std::to_string(i) + "/on") ? 1 : 0;
        return n;
    }
    static bool IsReward(int coins) { return std::set<int>{1, 3, 5, 7, 9, 11}.count(coins) == 1; }
};

TEST(GiftRewards, TheDrawMapsOntoTheRewardTable)
{
    // Both ends of each range are listed, so a border moved by one is caught. Of the draws 0 to
    // 99, 50 give 1 coin, 30 give 3, 10 give 5, 5 give 7, 4 give 9 and a single one gives 11.
    const std::map<int, int> table{
        {0, 1}, {49, 1}, {50, 3}, {79, 3}, {80, 5}, {89, 5}, {90, 7}, {94, 7}, {95, 9}, {98, 9}, {99, 11}};
    for (const auto& [draw, coins] : table) EXPECT_EQ(DlgGameGift::RewardForDraw(draw), coins) << "draw " << draw;
}

TEST(GiftRewards, HalfTheChestsHoldOneCoin)
{
    // The fixed seed makes the run repeatable. With a chance of one half, 2000 draws have a
    // standard deviation of about 22, so a margin of 100 leaves ample room.
    engine::Random::InitState(42);
    int ones = 0;
    for (int i = 0; i < 2000; ++i) ones += DlgGameGift::GetRewardNum() == 1 ? 1 : 0;
    EXPECT_NEAR(ones, 1000, 100);
}

TEST_F(GiftDialog, OpensWithTheChestsClosedAndTheKeysShownInBothRows)
{
    OpenWithThreeKeys();
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(Visible("DlgGameGift/items" + std::to_string(i) + "/lid"));
        EXPECT_FALSE(Visible("DlgGameGift/items" + std::to_string(i) + "/reward"));
    }
    EXPECT_EQ(KeysShown("keyListTop"), 3);
    EXPECT_EQ(KeysShown("keyListBottom"), 3);
    EXPECT_TRUE(NoticeShown());
    EXPECT_FALSE(OfferShown());
    EXPECT_EQ(TextAt("DlgGameGift/coin/label"), std::to_string(Coins()));
}

TEST_F(GiftDialog, EachChestSpendsAKeyAndPaysAReward)
{
    OpenWithThreeKeys();
    const int paid = OpenChest(1);
    EXPECT_TRUE(IsReward(paid)) << paid;
    EXPECT_EQ(StorageZorbel::GetKeys(), 2);
    EXPECT_EQ(KeysShown("keyListTop"), 2);
    // The flight begins 0.3 s after the tap, so by now the lid has given way to the reward.
    Play(0.35f);
    EXPECT_TRUE(Visible("DlgGameGift/items1/reward"));
    EXPECT_EQ(TextAt("DlgGameGift/items1/reward/label"), "+" + std::to_string(paid));
    // One flying coin is created for each coin paid.
    EXPECT_EQ(engine::FindUIObject("DlgGameGift/flyCoin")->ChildCount(), paid);
}

TEST_F(GiftDialog, AnOpenedChestCannotBeOpenedAgain)
{
    OpenWithThreeKeys();
    OpenChest(0);
    Play(0.4f);
    const int coins = Coins();
    Click("DlgGameGift/items0/reward");
    // After the named click, a plain tap on the middle of the chest tries the same spot by
    // position, whatever object is on top there.
    Tap(engine::FindUICenter("DlgGameGift/items0").value().x, engine::FindUICenter("DlgGameGift/items0").value().y);
    EXPECT_EQ(StorageZorbel::GetKeys(), 2);
    EXPECT_EQ(Coins(), coins);
}

TEST_F(GiftDialog, TheLastKeyBringsTheAdvertOfferAfterTheRewardsFlight)
{
    OpenWithThreeKeys();
    OpenChest(0);
    Play(1);
    OpenChest(1);
    Play(1);
    const int last = OpenChest(2);
    EXPECT_EQ(StorageZorbel::GetKeys(), 0);
    // The flight starts 0.3 s after the tap; the offer follows reward x 0.1 + 0.5 s later.
    const float offerAt = 0.3f + static_cast<float>(last) * 0.1f + 0.5f;
    Play(offerAt - 0.05f);
    EXPECT_FALSE(OfferShown());
    EXPECT_TRUE(NoticeShown());
    Play(0.1f);
    EXPECT_TRUE(OfferShown());
    EXPECT_FALSE(NoticeShown());
    EXPECT_TRUE(DlgGameGift::Current()->OfferMade());
}

TEST_F(GiftDialog, AWatchedAdvertClosesTheChestsAndGivesThreeKeysThenTheSecondPassEndsByItself)
{
    OpenWithThreeKeys();
    for (int i = 0; i < 3; ++i) OpenChest(i);
    // Past the latest possible offer at 1.9 s, so the button is there whatever the chests paid.
    Play(2.0f);
    // Drops the host calls made so far, so the list compared below holds only the request from
    // this click.
    TakeCalls();
    ASSERT_TRUE(Click("DlgGameGift/btnReward"));
    EXPECT_EQ(AdvertRequests(), std::vector{RewardCall("Gift", "AddKey")});
    RewardAnswer(true);
    EXPECT_EQ(StorageZorbel::GetKeys(), 3);
    EXPECT_EQ(KeysShown("keyListBottom"), 3);
    EXPECT_TRUE(NoticeShown());
    EXPECT_FALSE(OfferShown());
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(Visible("DlgGameGift/items" + std::to_string(i) + "/lid"));

    OpenChest(0);
    Play(1);
    OpenChest(1);
    Play(1);
    const int last = OpenChest(2);
    // The second pass waits 1.2 s after the flight instead of 0.5 s and then closes: with 5 coins
    // that is 0.3 + 0.5 + 1.2 = 2.0 s after the tap.
    const float closeAt = 0.3f + static_cast<float>(last) * 0.1f + 1.2f;
    Play(closeAt - 0.05f);
    EXPECT_TRUE(DlgGameGift::IsShow());
    EXPECT_FALSE(OfferShown());
    Play(0.1f);
    EXPECT_FALSE(DlgGameGift::IsShow());
    EXPECT_TRUE(DlgGameWin::IsShow());
}

TEST_F(GiftDialog, AFailedAdvertClosesTheDialog)
{
    OpenWithThreeKeys();
    for (int i = 0; i < 3; ++i) OpenChest(i);
    Play(2.0f);
    ASSERT_TRUE(Click("DlgGameGift/btnReward"));
    RewardAnswer(false);
    EXPECT_FALSE(DlgGameGift::IsShow());
    // All three keys were spent before the advert, and a failed one gives none back.
    EXPECT_EQ(StorageZorbel::GetKeys(), 0);
}

TEST_F(GiftDialog, SkipKeepsTheKeysNotSpentAndTheWinDialogShowsThem)
{
    OpenWithThreeKeys();
    OpenChest(0);
    OpenChest(2);
    Play(0.5f);
    ASSERT_TRUE(Click("DlgGameGift/btnSkip"));
    EXPECT_FALSE(DlgGameGift::IsShow());
    EXPECT_EQ(StorageZorbel::GetKeys(), 1);
    const DlgGameWin* win = DlgGameWin::Current();
    // One key is left after two chests, so the first slot is lit and the second is grey. The win
    // dialog has been open all along, so this needs a refresh when the chests close.
    EXPECT_EQ(win->keyList[0]->material(), engine::UIMaterial::Default);
    EXPECT_EQ(win->keyList[1]->material(), res->mGrayMaterial);
    EXPECT_EQ(TextAt("DlgGameWin/coin/label"), std::to_string(Coins()));
}

TEST_F(GiftDialog, TheBackKeyClosesItLikeSkip)
{
    OpenWithThreeKeys();
    OpenChest(0);
    Back();
    EXPECT_FALSE(DlgGameGift::IsShow());
    EXPECT_TRUE(DlgGameWin::IsShow());
    EXPECT_EQ(StorageZorbel::GetKeys(), 2);
}

TEST_F(GiftDialog, ATouchOutsideThePanelDoesNotCloseIt)
{
    OpenWithThreeKeys();
    TapOutside();
    EXPECT_TRUE(DlgGameGift::IsShow());
}

TEST_F(GiftDialog, BigRewardsCountUpFasterThanSmallOnes)
{
    OpenWithThreeKeys();
    DlgGameGift* gift = DlgGameGift::Current();
    engine::GameObject* chest = gift->items[0].Get();
    const int start = Coins();
    struct Case {
        int delta;
        bool doneAfterPointNineFive;
    };
    for (const Case c : {Case{5, true}, Case{3, false}}) {
        const int pre = Coins();
        // FlyCoin only animates, so the coins are credited separately beforehand. The final
        // balance confirms it: 5 + 3 = 8 coins more than at the start.
        StorageZorbel::AddCoin(c.delta);
        gift->FlyCoin(chest, c.delta, false, false);
        // This leaves 0.2 s for counting: enough for 5 coins, but not for 3.
        Play(0.95f);  // the count starts at 0.75 s
        EXPECT_EQ(TextAt("DlgGameGift/coin/label") == std::to_string(pre + c.delta), c.doneAfterPointNineFive)
            << c.delta;
        // By 1.45 s both counts have to be finished, so the slower one must still reach the right
        // total.
        Play(0.5f);
        EXPECT_EQ(TextAt("DlgGameGift/coin/label"), std::to_string(pre + c.delta));
    }
    EXPECT_EQ(Coins(), start + 8);
}

}  // namespace
