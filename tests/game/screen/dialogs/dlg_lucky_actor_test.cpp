/*
 * Exercises the lucky skin offer: its video and buy layouts, and what a skip, an advert or a
 * purchase does to the saved skin lists, the coins and the worn skin. A test prepares storage
 * before StartGame where it needs coins or used-up skins, then opens the dialog and acts on it.
 * The offered skin is read through the current dialog, so it has to be fetched while that dialog
 * is still open and kept for the checks after it closes.
 */
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <string>

#include "engine/core/random.h"
#include "game/screen/dialogs/dlg_actors.h"
#include "game/screen/dialogs/dlg_lucky_actor.h"
#include "support/dialog_scene.h"

using namespace Zorbel;

namespace {

class LuckyDialog : public testsupport::DialogScene {
protected:
    void SetUp() override
    {
        DialogScene::SetUp();
        // A fixed seed keeps the random skins and layouts repeatable from run to run.
        engine::Random::InitState(7);
    }
    static bool Offered(int skin)
    {
        // Held in a local so that begin and end come from one list; two calls to the getter could
        // give iterators of different objects.
        const JsonValue list = StorageZorbel::GetRecommendList();
        return std::find(list.begin(), list.end(), JsonValue(skin)) != list.end();
    }
    static bool Owned(int skin)
    {
        const JsonValue list = StorageZorbel::GetActorList();
        return std::find(list.begin(), list.end(), JsonValue(skin)) != list.end();
    }
    static int Offer() { return DlgLuckyActor::Current()->Recommended(); }
    // Offers until one comes in the buy layout (every offer after the first has even odds).
    static void ShowBuyLayout()
    {
        // Puts skin 20 on the offered list, so the dialog below is no longer the first offer,
        // which comes in the video layout.
        ActorData::RecommendActor(20);
        for (int tries = 0; tries < 30; ++tries) {
            DlgLuckyActor::ShowDlg(nullptr);
            ASSERT_TRUE(DlgLuckyActor::IsShow());
            // Returns with the dialog open, ready for the caller. A skip instead uses up one of
            // the 19 remaining skins, and the IsShow check stops the loop should they run out.
            if (Visible("DlgLuckyActor/buyLay")) return;
            ASSERT_TRUE(Click("DlgLuckyActor/btnSkipVideo"));
            Play(0.3f);
        }
        FAIL() << "no buy layout in 30 offers";
    }
};

TEST_F(LuckyDialog, TheFirstOfferOfAnInstallShowsTheVideoLayout)
{
    StartGame();
    DlgLuckyActor::ShowDlg(nullptr);
    ASSERT_TRUE(DlgLuckyActor::IsShow());
    EXPECT_TRUE(Visible("DlgLuckyActor/videoLay/btnVideo"));
    EXPECT_FALSE(Visible("DlgLuckyActor/buyLay"));
    EXPECT_FALSE(Visible("DlgLuckyActor/tipPrice"));
    EXPECT_GE(Offer(), 1);
    EXPECT_LE(Offer(), 20);
}

TEST_F(LuckyDialog, TheOfferedSkinSpinsInThePreviewAndStaysThere)
{
    StartGame();
    DlgLuckyActor::ShowDlg(nullptr);
    engine::GameObject* holder = engine::FindUIObject("DlgLuckyActor/tmpActor");
    ASSERT_NE(holder, nullptr);
    ASSERT_EQ(holder->ChildCount(), 1);
    EXPECT_EQ(holder->GetChild(0)->layer(), engine::Layers::Actors);
    Play(1.5f);
    EXPECT_TRUE(Visible("DlgLuckyActor/tmpActor"));
}

TEST_F(LuckyDialog, SkippingRecordsTheOfferSoItNeverComesBack)
{
    StartGame();
    DlgLuckyActor::ShowDlg(nullptr);
    // Read before the click, which closes the dialog.
    const int skin = Offer();
    ASSERT_TRUE(Click("DlgLuckyActor/btnSkipVideo"));
    EXPECT_FALSE(DlgLuckyActor::IsShow());
    EXPECT_TRUE(Offered(skin));
    EXPECT_FALSE(Owned(skin));
    // The draw is random, so a single one would prove little; fifty give a skin still in the pool
    // ample chance to turn up.
    for (int i = 0; i < 50; ++i) EXPECT_NE(ActorData::GetRandomLocked(), skin);
}

TEST_F(LuckyDialog, NothingOpensWhenEverySkinIsOwnedOrOffered)
{
    ActorData::Init();
    // Odd skins become owned and even ones offered. Neither list covers 1 to 20 alone, so the
    // dialog stays shut only if it rules out both.
    for (int skin = 1; skin <= 20; ++skin) skin % 2 ? ActorData::UnLockActor(skin) : ActorData::RecommendActor(skin);
    StartGame();
    DlgLuckyActor::ShowDlg(nullptr);
    EXPECT_FALSE(DlgLuckyActor::IsShow());
}

TEST_F(LuckyDialog, AWatchedVideoGivesTheSkinAndTheBallWearsIt)
{
    StartGame();
    DlgLuckyActor::ShowDlg(nullptr);
    const int skin = Offer();
    // Taken just before the click because the next check compares the whole list: the click must
    // lead to exactly this one request.
    TakeCalls();
    ASSERT_TRUE(Click("DlgLuckyActor/btnVideo"));
    EXPECT_EQ(AdvertRequests(), std::vector{RewardCall("LuckyActor", "VideoActor")});
    RewardAnswer(true);
    EXPECT_FALSE(DlgLuckyActor::IsShow());
    EXPECT_EQ(LastToast(), "Successfully unlocked!");
    EXPECT_TRUE(Owned(skin));
    // The saved index and the value in ActorData both have to change, or the choice would be right
    // in one place and stale in the other.
    EXPECT_EQ(StorageZorbel::GetActorIndex(), skin);
    EXPECT_EQ(ActorData::Actor, skin);

    Play(0.3f);
    DlgActors::ShowDlg(nullptr);
    const std::string cell = "DlgActors/items" + std::to_string(skin);
    // The skin dialog serves as a second witness: the cell of the new skin is marked as selected
    // and no longer shows a coin.
    EXPECT_TRUE(Visible(cell + "/selectBord"));
    EXPECT_FALSE(Visible(cell + "/coin"));
}

TEST_F(LuckyDialog, AFailedVideoLeavesTheDialogAsItWas)
{
    StartGame();
    DlgLuckyActor::ShowDlg(nullptr);
    const int skin = Offer();
    ASSERT_TRUE(Click("DlgLuckyActor/btnVideo"));
    RewardAnswer(false);
    // A failed advert costs the player nothing: the offer stays open with its video button still
    // there to press again.
    EXPECT_TRUE(DlgLuckyActor::IsShow());
    EXPECT_TRUE(Visible("DlgLuckyActor/videoLay/btnVideo"));
    EXPECT_FALSE(Owned(skin));
}

TEST_F(LuckyDialog, LaterOffersComeInEitherLayout)
{
    StartGame();
    ShowBuyLayout();
    EXPECT_TRUE(Visible("DlgLuckyActor/tipPrice"));
    EXPECT_FALSE(Visible("DlgLuckyActor/videoLay"));
    EXPECT_TRUE(Visible("DlgLuckyActor/buyLay/btnWatch"));
}

TEST_F(LuckyDialog, TheCoinAdvertPaysFiftyCoinsThatFlyAndCountUp)
{
    StorageZorbel::AddCoin(8);
    StartGame();
    ShowBuyLayout();
    TakeCalls();
    ASSERT_TRUE(Click("DlgLuckyActor/btnWatch"));
    EXPECT_EQ(AdvertRequests(), std::vector{RewardCall("LuckyActor", "VideoCoin")});
    RewardAnswer(true);
    // The balance is 8 + 50 = 58 at once, while the label still reads 8. It lies strictly between
    // the two at 0.7 s, reads 58 at 1.1 s, and the ten flying coins are gone by 2.1 s.
    EXPECT_EQ(Coins(), 58);
    EXPECT_FALSE(Visible("DlgLuckyActor/btnWatch"));
    EXPECT_EQ(engine::FindUIObject("DlgLuckyActor/flyCoin")->ChildCount(), 10);
    EXPECT_EQ(TextAt("DlgLuckyActor/coin/label"), "8");
    Play(0.7f);
    const int counting = std::stoi(TextAt("DlgLuckyActor/coin/label"));
    EXPECT_GT(counting, 8);
    EXPECT_LT(counting, 58);
    Play(0.4f);
    EXPECT_EQ(TextAt("DlgLuckyActor/coin/label"), "58");
    Play(1.0f);
    EXPECT_EQ(engine::FindUIObject("DlgLuckyActor/flyCoin")->ChildCount(), 0);
    EXPECT_TRUE(DlgLuckyActor::IsShow());
}

TEST_F(LuckyDialog, FortyNineCoinsCannotBuyTheSkin)
{
    // One coin under the price of 50: the purchase must be refused without taking anything.
    StorageZorbel::AddCoin(49);
    StartGame();
    ShowBuyLayout();
    const int skin = Offer();
    ASSERT_TRUE(Click("DlgLuckyActor/btnBuy"));
    EXPECT_EQ(LastToast(), "Coin less, Need 50 coins!");
    EXPECT_EQ(Coins(), 49);
    EXPECT_TRUE(DlgLuckyActor::IsShow());
    EXPECT_FALSE(Owned(skin));
}

TEST_F(LuckyDialog, FiftyCoinsBuyTheSkinAndTheBallWearsIt)
{
    // Exactly the price, so the comparison has to accept an equal balance and leave 50 - 50 = 0.
    StorageZorbel::AddCoin(50);
    StartGame();
    ShowBuyLayout();
    const int skin = Offer();
    ASSERT_TRUE(Click("DlgLuckyActor/btnBuy"));
    EXPECT_EQ(Coins(), 0);
    EXPECT_FALSE(DlgLuckyActor::IsShow());
    EXPECT_EQ(LastToast(), "Buy success!");
    EXPECT_TRUE(Owned(skin));
    EXPECT_EQ(StorageZorbel::GetActorIndex(), skin);
}

TEST_F(LuckyDialog, NeitherATouchOutsideNorTheBackKeyNeedAnAdvert)
{
    StartGame();
    DlgLuckyActor::ShowDlg(nullptr);
    // The two differ: a tap outside is ignored, while the back key closes the offer.
    TapOutside();
    EXPECT_TRUE(DlgLuckyActor::IsShow());
    Back();
    EXPECT_FALSE(DlgLuckyActor::IsShow());
}

TEST_F(LuckyDialog, TheFlashTurnsHalfARoundEveryThreeAndThreeQuarterSeconds)
{
    StartGame();
    DlgLuckyActor::ShowDlg(nullptr);
    const engine::Transform* flash = engine::FindUIObject("DlgLuckyActor/flash")->transform();
    Play(1.875f);
    // Half a round in 3.75 s is 48 degrees a second, so 1.875 s gives 90. The turn runs towards
    // negative angles: -90 + 360 = 270. Adding 360 before fmod gives the same result whether the
    // engine reports -90 or 270.
    const float z = std::fmod(flash->LocalEulerAngles().z + 360.0f, 360.0f);
    EXPECT_NEAR(z, 270.0f, 2.0f);
}

}  // namespace
