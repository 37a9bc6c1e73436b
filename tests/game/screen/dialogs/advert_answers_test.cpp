// Advert answers as a broken or hostile host sends them: repeated, late, or
// for a request nobody made. Each request pays at most once.
#include <functional>
#include <gtest/gtest.h>
#include <string>

#include "game/screen/dialogs/dlg_actors.h"
#include "game/screen/dialogs/dlg_game_gift.h"
#include "game/screen/dialogs/dlg_game_over.h"
#include "game/screen/dialogs/dlg_game_revive.h"
#include "game/screen/dialogs/dlg_game_win.h"
#include "game/screen/dialogs/dlg_lucky_actor.h"
#include "support/dialog_scene.h"

using namespace Zorbel;

namespace {

// The host is told never to answer by itself, so an advert stays open until a test calls
// RewardAnswer, and the number and order of answers is exactly what the test sends.
class AdvertAnswers : public testsupport::DialogScene {
protected:
    void SetUp() override
    {
        DialogScene::SetUp();
        // Every answer here comes from the test.
        Mirelo::MireloPlatDesktop::Defaults().policy = Mirelo::HostPolicy::Never;
    }
    static int OwnedCount() { return static_cast<int>(StorageZorbel::GetActorList().size()); }
};

TEST_F(AdvertAnswers, FiveAnswersToOneRequestPayOnce)
{
    // One way to earn a reward. The measure is read after asking and again after the answers, so
    // whatever the way to the advert paid or spent does not count towards the gain.
    struct Case {
        const char* name;
        std::function<void()> ask;  // opens the dialog and asks for the advert
        std::function<int()> measure;  // what the reward changes
        int gain;
    };
    // A failed ASSERT inside one of these lambdas leaves only the lambda; the loop below still
    // goes on with its checks.
    const Case cases[] = {
        {"x3 on a win",
            [this] {
                StartGame();
                game->OnGameWin();
                Play(1.5f);
                ASSERT_TRUE(Click("DlgGameWin/btn3x"));
            },
            [] { return StorageZorbel::GetCoin(); }, ActorData::CoinAddWinNum * 3},
        {"three more keys",
            [this] {
                // The three keys are all spent on the chests before the advert is asked for, so
                // the count starts at 0 and the answer brings it to 3.
                StorageZorbel::AddKeys(3);
                StartGame();
                game->OnGameWin();
                Play(2.6f);
                for (int i = 0; i < 3; ++i) ASSERT_TRUE(Click("DlgGameGift/items" + std::to_string(i) + "/lid"));
                // The offer comes at the latest 1.9 s after the last tap: 0.3 s, 0.1 s for each of
                // at most 11 coins, and 0.5 s.
                Play(2.5f);
                ASSERT_TRUE(Click("DlgGameGift/btnReward"));
            },
            [] { return StorageZorbel::GetKeys(); }, 3},
        {"the lucky skin",
            [this] {
                StartGame();
                DlgLuckyActor::ShowDlg(nullptr);
                ASSERT_TRUE(Click("DlgLuckyActor/btnVideo"));
            },
            [] { return OwnedCount(); }, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.ask();
        // For the win, the level's own coins are already in the balance here, so only the advert's
        // coins show up as gain.
        const int before = c.measure();
        for (int i = 0; i < 5; ++i) RewardAnswer(true);
        Play(0.5f);
        EXPECT_EQ(c.measure() - before, c.gain);
        // A late answer, after the dialog closed and the game went on.
        Back();
        Play(1.0f);
        // Read again after the dialog has closed, so that the comparison below sees only what the
        // late answers change.
        const int after = c.measure();
        RewardAnswer(true);
        RewardAnswer(false);
        Play(0.5f);
        EXPECT_EQ(c.measure(), after);
        // Each case needs a new scene and new saved data. The last SetUp leaves a scene for the
        // TearDown that the framework runs itself.
        TearDown();
        SetUp();
    }
}

TEST_F(AdvertAnswers, AChestTappedTwiceWithinItsFoldOpensOnce)
{
    StorageZorbel::AddKeys(3);
    StartGame();
    game->OnGameWin();
    Play(2.6f);
    const int coins = StorageZorbel::GetCoin();
    ASSERT_TRUE(Click("DlgGameGift/items0/lid"));
    // The coins are credited on the tap itself, so the payment is known before the second tap is
    // made.
    const int paid = StorageZorbel::GetCoin() - coins;
    Play(0.05f);
    // The result is not checked, because the tap may or may not reach the lid. What counts is that
    // one key is spent and the coins stay the same.
    Click("DlgGameGift/items0/lid");
    EXPECT_EQ(StorageZorbel::GetKeys(), 2);
    EXPECT_EQ(StorageZorbel::GetCoin(), coins + paid);
}

TEST_F(AdvertAnswers, TheOfferForMoreKeysShowsOnceHoweverFastTheChestsAreTapped)
{
    StorageZorbel::AddKeys(3);
    StartGame();
    game->OnGameWin();
    Play(2.6f);
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(Click("DlgGameGift/items" + std::to_string(i) + "/lid"));
    Play(2.5f);
    ASSERT_TRUE(Click("DlgGameGift/btnReward"));
    RewardAnswer(true);
    EXPECT_EQ(StorageZorbel::GetKeys(), 3);
    // The second round, tapped as fast: no second offer, the dialog closes by itself.
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(Click("DlgGameGift/items" + std::to_string(i) + "/lid"));
    // Longer than the slowest close after the last tap, which is 0.3 + 11 x 0.1 + 1.2 = 2.6 s.
    Play(3.0f);
    EXPECT_FALSE(DlgGameGift::IsShow());
    EXPECT_EQ(StorageZorbel::GetKeys(), 0);
}

TEST_F(AdvertAnswers, AnAnsweredReviveIgnoresTheAnswersAfterIt)
{
    // The first answer alone decides the outcome: a failed advert leads to the game over dialog, a
    // watched one leaves neither dialog. The empty name stands for the latter.
    struct Case {
        bool first;
        const char* dialog;  // the dialog left showing
    };
    for (const Case c : {Case{false, "DlgGameOver"}, Case{true, ""}}) {
        SCOPED_TRACE(c.first);
        StartGame();
        game->score = 100;
        game->CheckGameOverRevive();
        WaitForTheDeathBeat();
        Play(0.5f);
        ASSERT_TRUE(Click("DlgGameRevive/btnRevive"));
        RewardAnswer(c.first);
        // The second answer contradicts the first, and the third claims a watched advert once
        // more. A refused revive must not be undone by them, nor a granted one taken back.
        RewardAnswer(!c.first);
        RewardAnswer(true);
        Play(0.5f);
        EXPECT_FALSE(DlgGameRevive::IsShow());
        EXPECT_EQ(DlgGameOver::IsShow(), std::string(c.dialog) == "DlgGameOver");
        TearDown();
        SetUp();
    }
}

TEST_F(AdvertAnswers, ALuckySkinStaysWornAfterTheWardrobeIsOpenedAndClosed)
{
    StartGame();
    // A visit to the wardrobe that selects a skin the player does not own.
    DlgActors::ShowDlg(nullptr);
    Play(0.3f);
    // The selection outlives the dialog, so this unowned skin could displace the lucky one when
    // the wardrobe is closed later.
    ASSERT_TRUE(Click("DlgActors/items3/selectBG"));
    ASSERT_TRUE(Click("DlgActors/btnClose"));
    Play(0.5f);
    DlgLuckyActor::ShowDlg(nullptr);
    // Read before the advert is answered, while the dialog still shows its recommendation.
    const int skin = DlgLuckyActor::Current()->Recommended();
    ASSERT_TRUE(Click("DlgLuckyActor/btnVideo"));
    RewardAnswer(true);
    Play(0.5f);
    DlgActors::ShowDlg(nullptr);
    Play(0.3f);
    ASSERT_TRUE(Click("DlgActors/btnClose"));
    Play(0.5f);
    // The saved index and the skin in use are kept separately, so both are compared.
    EXPECT_EQ(StorageZorbel::GetActorIndex(), skin);
    EXPECT_EQ(ActorData::Actor, skin);
}

}  // namespace
