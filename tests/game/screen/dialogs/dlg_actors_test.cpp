/*
 * Drives the skins dialog through simulated taps and checks what is shown against what is saved.
 * Coins, owned skins and the worn skin are set up in storage first, then the dialog is opened from
 * the HUD or the win dialog. Selecting a cell only moves the border and shows a preview; buying
 * spends coins, and closing saves the selection if it is owned. The selection itself outlives the
 * dialog, while a locked selection leaves the worn skin as it was.
 */
#include <gtest/gtest.h>
#include <string>

#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "game/screen/dialogs/dlg_actors.h"
#include "game/screen/dialogs/dlg_game_win.h"
#include "support/dialog_scene.h"

using namespace Zorbel;

namespace {

class SkinsDialog : public testsupport::DialogScene {
protected:
    // Coins are added before the game starts, so they are in the balance when the dialog opens. A
    // failed ASSERT here ends only this helper, not the test that called it.
    void OpenFromHud(int coins = 0)
    {
        StorageZorbel::AddCoin(coins);
        StartGame();
        DlgActors::ShowDlg(nullptr);
        ASSERT_TRUE(DlgActors::IsShow());
    }
    static std::string Cell(int i) { return "DlgActors/items" + std::to_string(i); }
    static bool Select(int i) { return Click(Cell(i) + "/selectBG"); }
    static bool Bordered(int i) { return Visible(Cell(i) + "/selectBord"); }
    static bool PriceTag(int i) { return Visible(Cell(i) + "/coin"); }
    // The button counts as usable only when it takes input, is enabled and is drawn with the
    // default material. The greyed look is a different material, so a button that works but looks
    // grey also fails.
    static bool UnlockUsable()
    {
        const engine::Button* unlock = DlgActors::Current()->btnUnlock.Get();
        return unlock->interactable() && unlock->enabled()
            && unlock->gameObject()->GetComponent<engine::Image>()->material() == engine::UIMaterial::Default;
    }
    // The pause lets the close play out before the test opens or taps something else.
    static void CloseOutside()
    {
        TapOutside();
        Play(0.3f);
    }
};

TEST_F(SkinsDialog, HasACellWithAPriceTagForEverySkinButTheFreeOne)
{
    OpenFromHud();
    // Skins run from 0 to 20. Skin 0 is the free one, so the loop for price tags starts at 1.
    ASSERT_EQ(DlgActors::Current()->items.size(), 21u);
    EXPECT_FALSE(PriceTag(0));
    for (int i = 1; i < 21; ++i) EXPECT_TRUE(PriceTag(i)) << i;
    EXPECT_EQ(TextAt(Cell(7) + "/coin/label"), "100");
}

TEST_F(SkinsDialog, FirstOpensOnTheSavedSkinWithTheUnlockButtonGreyedWhenItIsOwned)
{
    OpenFromHud();
    EXPECT_TRUE(Bordered(0));
    EXPECT_FALSE(Bordered(1));
    EXPECT_FALSE(UnlockUsable());
    EXPECT_FALSE(Visible("DlgActors/tmpActor"));
}

TEST_F(SkinsDialog, SelectingACellMovesTheBorderAndSpinsAPreviewOnTheActorsLayer)
{
    OpenFromHud();
    engine::LogCapture log;
    ASSERT_TRUE(Select(9));
    EXPECT_TRUE(Bordered(9));
    EXPECT_FALSE(Bordered(0));
    EXPECT_TRUE(UnlockUsable());
    engine::GameObject* holder = engine::FindUIObject("DlgActors/tmpActor");
    ASSERT_NE(holder, nullptr);
    // A single child means that one selection puts exactly one preview model into the holder.
    ASSERT_EQ(holder->ChildCount(), 1);
    EXPECT_EQ(holder->GetChild(0)->layer(), engine::Layers::Actors);
    // The preview is still there after 1.25 s and gone after 1.35 s, which pins its end between
    // the two.
    Play(1.25f);
    EXPECT_TRUE(Visible("DlgActors/tmpActor"));
    Play(0.1f);
    EXPECT_FALSE(Visible("DlgActors/tmpActor"));
}

TEST_F(SkinsDialog, NinetyNineCoinsAreNotEnoughForASkin)
{
    OpenFromHud(99);
    Select(4);
    ASSERT_TRUE(Click("DlgActors/btnUnlock"));
    // One coin short of the price: the purchase must be refused as a whole, with neither the coins
    // nor the lock changed.
    EXPECT_EQ(LastToast(), "Coin less, Need 100 coins!");
    EXPECT_EQ(Coins(), 99);
    EXPECT_TRUE(PriceTag(4));
}

TEST_F(SkinsDialog, AHundredCoinsBuyTheSelectedSkin)
{
    OpenFromHud(100);
    Select(4);
    ASSERT_TRUE(Click("DlgActors/btnUnlock"));
    EXPECT_EQ(LastToast(), "Buy success");
    // The price takes the balance to exactly 0, and the label must follow the stored amount at
    // once.
    EXPECT_EQ(Coins(), 0);
    EXPECT_EQ(TextAt("DlgActors/coin/label"), "0");
    EXPECT_FALSE(PriceTag(4));
    EXPECT_FALSE(UnlockUsable());
    EXPECT_NE(StorageZorbel::GetActorList().dump().find("4"), std::string::npos);
}

TEST_F(SkinsDialog, ClosingOnALockedSkinKeepsTheBallsSkin)
{
    OpenFromHud();
    Select(6);
    ASSERT_TRUE(Click("DlgActors/btnClose"));
    EXPECT_FALSE(DlgActors::IsShow());
    EXPECT_EQ(StorageZorbel::GetActorIndex(), 0);
    EXPECT_EQ(ActorData::Actor, 0);
}

TEST_F(SkinsDialog, ClosingOnAnOwnedSkinByATouchOutsideWearsAndSavesIt)
{
    // The actor data is initialised before the skin is unlocked, and both happen before the dialog
    // opens, so its cell already starts as owned.
    ActorData::Init();
    ActorData::UnLockActor(12);
    OpenFromHud();
    Select(12);
    CloseOutside();
    EXPECT_FALSE(DlgActors::IsShow());
    EXPECT_EQ(StorageZorbel::GetActorIndex(), 12);
    EXPECT_EQ(ActorData::Actor, 12);
}

TEST_F(SkinsDialog, TheSelectionOutlivesTheDialogButNotTheSavedSkin)
{
    OpenFromHud();
    Select(3);
    CloseOutside();
    DlgActors::ShowDlg(nullptr);
    // Skin 3 was never bought, so it is not worn. The border still returns to it, because the
    // selection is remembered beyond the dialog that made it.
    EXPECT_TRUE(Bordered(3));
}

TEST_F(SkinsDialog, OpenedFromTheHudItRefreshesTheHudCoins)
{
    OpenFromHud(130);
    // The made-up text proves that the label is rewritten on closing. 130 coins less the price of
    // 100 leave 30.
    hudCoinView->SetText("stale");
    Select(2);
    Click("DlgActors/btnUnlock");
    CloseOutside();
    EXPECT_EQ(hudCoinView->label->text(), "30");
}

TEST_F(SkinsDialog, OpenedFromTheWinDialogItRefreshesTheWinDialog)
{
    // The win adds 5 coins to these 95, which is just enough for one skin and leaves 0.
    StorageZorbel::AddCoin(95);
    StartGame();
    game->OnGameWin();
    Play(1.5f);
    ASSERT_TRUE(Click("DlgGameWin/btnBalls"));
    Select(5);
    ASSERT_TRUE(Click("DlgActors/btnUnlock"));
    // Both labels get a marker after the purchase, so only the closing can replace them. The win
    // dialog opened this one and is refreshed, while the HUD must keep its marker.
    hudCoinView->SetText("hud");
    DlgGameWin::Current()->coin->SetText("stale");
    ASSERT_TRUE(Click("DlgActors/btnClose"));
    EXPECT_EQ(TextAt("DlgGameWin/coin/label"), "0");
    EXPECT_EQ(hudCoinView->label->text(), "hud");
}

TEST_F(SkinsDialog, ASkinWornButNotOwnedIsShownLockedAndCanBeBought)
{
    // Wearing and owning are stored apart: setting the index does not unlock the skin, so its cell
    // shows the border and the price tag together.
    StorageZorbel::SetActorIndex(8);
    OpenFromHud(100);
    EXPECT_TRUE(Bordered(8));
    EXPECT_TRUE(PriceTag(8));
    EXPECT_TRUE(UnlockUsable());
    ASSERT_TRUE(Click("DlgActors/btnUnlock"));
    EXPECT_FALSE(PriceTag(8));
}

TEST_F(SkinsDialog, TheBackKeyClosesItAndWearsAnOwnedSelection)
{
    ActorData::Init();
    ActorData::UnLockActor(2);
    OpenFromHud();
    Select(2);
    Back();
    EXPECT_FALSE(DlgActors::IsShow());
    EXPECT_EQ(StorageZorbel::GetActorIndex(), 2);
}

}  // namespace
