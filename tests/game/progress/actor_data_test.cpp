// The skin catalogue: owned and offered skins, the lucky-skin candidates and
// the pacing of lucky-skin turns.
#include <algorithm>
#include <gtest/gtest.h>
#include <set>

#include "engine/core/random.h"
#include "game/progress/actor_data.h"
#include "game/progress/progress_fixture.h"
#include "game/progress/storage_zorbel.h"

namespace {

using Zorbel::ActorData;
using Zorbel::StorageZorbel;

// Checks the skin catalogue held in ActorData's static members: which skins are owned, which have
// been offered, which remain candidates, and on which wins an offer is due. Init loads the two
// lists and the current skin from storage. InitLockedItems then gathers the candidates, the skins
// from 1 to 20 found in neither list, and GetRandomLocked draws one of them or returns -1.
// UnLockActor and RecommendActor add to the lists and so shrink the candidates.
class ActorDataTest : public testutil::FreshInstall {};

TEST_F(ActorDataTest, AFreshInstallOwnsAndHasOfferedOnlySkinZero)
{
    ActorData::Init();
    EXPECT_EQ(ActorData::UnLockList, JsonValue::parse("[0]"));
    EXPECT_EQ(ActorData::RecommendList, JsonValue::parse("[0]"));
    EXPECT_EQ(ActorData::Actor, 0);
    ActorData::InitLockedItems();
    // Skin 0 is owned from the start and lies outside the candidate range, so all of 1 to 20
    // remain.
    EXPECT_EQ(ActorData::lockedList.size(), 20u);
    EXPECT_EQ(ActorData::lockedList.front(), 1);
    EXPECT_EQ(ActorData::lockedList.back(), 20);
}

TEST_F(ActorDataTest, TheEconomyAmountsAreFixed)
{
    EXPECT_EQ(ActorData::ActorCoin, 100);
    EXPECT_EQ(ActorData::CoinAddFailFloor, 20);
    EXPECT_EQ(ActorData::CoinAddFailNum, 1);
    EXPECT_EQ(ActorData::CoinAddWinNum, 5);
    EXPECT_EQ(ActorData::KeyAddWinNum, 20);
}

TEST_F(ActorDataTest, ARandomLockedSkinIsOneToTwentyAndEveryOneCanComeUp)
{
    ActorData::Init();
    // A fixed seed makes the draws repeatable. With 2000 draws each of the 20 skins comes up about
    // 100 times on average, so a missing one points to the range, not to chance.
    engine::Random::InitState(1234);
    std::set<int> seen;
    for (int draw = 0; draw < 2000; ++draw) {
        // InitLockedItems is not called here, so the draw has to work from the lists as Init left
        // them.
        const int skin = ActorData::GetRandomLocked();
        ASSERT_GE(skin, 1);
        ASSERT_LE(skin, 20);
        seen.insert(skin);
    }
    EXPECT_EQ(seen.size(), 20u);
}

TEST_F(ActorDataTest, OfferingEverySkinOnceLeavesNoneAndThenMinusOne)
{
    ActorData::Init();
    engine::Random::InitState(7);
    std::set<int> offered;
    for (int turn = 0; turn < 20; ++turn) {
        const int skin = ActorData::GetRandomLocked();
        // Stops the test before a -1 could be recorded as an offered skin.
        ASSERT_NE(skin, -1) << "turn " << turn;
        EXPECT_TRUE(offered.insert(skin).second) << "skin " << skin << " was offered twice";
        ActorData::RecommendActor(skin);
        // Taking every other offer does not change which skins remain candidates.
        if (turn % 2 == 0) ActorData::UnLockActor(skin);
    }
    EXPECT_EQ(ActorData::GetRandomLocked(), -1);
    EXPECT_TRUE(ActorData::lockedList.empty());
}

TEST_F(ActorDataTest, OwnedAndOfferedSkinsTogetherExhaustTheCandidates)
{
    ActorData::Init();
    for (int skin = 1; skin <= 10; ++skin) ActorData::UnLockActor(skin);
    for (int skin = 11; skin <= 19; ++skin) ActorData::RecommendActor(skin);
    // Ten owned and nine offered skins leave only 20, so the result is certain and needs no seed.
    EXPECT_EQ(ActorData::GetRandomLocked(), 20);
    ActorData::RecommendActor(20);
    EXPECT_EQ(ActorData::GetRandomLocked(), -1);
}

TEST_F(ActorDataTest, AnOfferedSkinIsNeverOfferedAgainButCanStillBeBought)
{
    ActorData::Init();
    ActorData::RecommendActor(4);
    ActorData::InitLockedItems();
    EXPECT_EQ(std::count(ActorData::lockedList.begin(), ActorData::lockedList.end(), 4), 0);
    ActorData::UnLockActor(4);
    // Being offered only rules out another offer; the skin can still join the owned list.
    EXPECT_EQ(StorageZorbel::GetActorList(), JsonValue::parse("[0,4]"));
}

TEST_F(ActorDataTest, SkinsAboveTwentyAreNeverCandidates)
{
    StorageZorbel::SetActorList(JsonValue::parse("[0,21,25,40]"));
    ActorData::Init();
    ActorData::InitLockedItems();
    // The owned skins 21, 25 and 40 lie outside 1 to 20, so they take nothing off the candidates.
    EXPECT_EQ(ActorData::lockedList.size(), 20u);
}

TEST_F(ActorDataTest, UnlockingSavesTheOwnedListButNotTheCurrentSkin)
{
    ActorData::Init();
    ActorData::SetActorIndex(2);
    ActorData::UnLockActor(7);
    // Unlocking puts the skin in use in memory only; storage keeps 2, the last value given to
    // SetActorIndex.
    EXPECT_EQ(ActorData::Actor, 7);
    EXPECT_EQ(StorageZorbel::GetActorList(), JsonValue::parse("[0,7]"));
    EXPECT_EQ(StorageZorbel::GetActorIndex(), 2);
    // After a restart the saved skin is back in use.
    ActorData::Init();
    EXPECT_EQ(ActorData::Actor, 2);
    EXPECT_EQ(ActorData::UnLockList, JsonValue::parse("[0,7]"));
}

TEST_F(ActorDataTest, SettingTheSkinSavesIt)
{
    ActorData::Init();
    ActorData::SetActorIndex(5);
    EXPECT_EQ(ActorData::Actor, 5);
    EXPECT_EQ(StorageZorbel::GetActorIndex(), 5);
}

TEST_F(ActorDataTest, InitReloadsWhatWasSaved)
{
    StorageZorbel::SetActorList(JsonValue::parse("[0,3,9]"));
    StorageZorbel::SetRecommendList(JsonValue::parse("[0,9,14]"));
    StorageZorbel::SetActorIndex(3);
    ActorData::Init();
    EXPECT_EQ(ActorData::UnLockList, JsonValue::parse("[0,3,9]"));
    EXPECT_EQ(ActorData::RecommendList, JsonValue::parse("[0,9,14]"));
    EXPECT_EQ(ActorData::Actor, 3);
    ActorData::InitLockedItems();
    // Skins 3, 9 and 14 drop out. Skin 9 is in both lists but counts once, so 20 - 3 = 17 remain.
    EXPECT_EQ(ActorData::lockedList.size(), 17u);
}

TEST_F(ActorDataTest, ElementsThatAreNotNumbersCountAsSkinZero)
{
    StorageZorbel::SetActorList(JsonValue::parse("[0,\"5\",\"five\",true]"));
    ActorData::Init();
    ActorData::InitLockedItems();
    // The string "5" takes skin 5 off the candidates, while "five" and true take none off, so 20 -
    // 1 = 19 remain.
    EXPECT_EQ(std::count(ActorData::lockedList.begin(), ActorData::lockedList.end(), 5), 0);
    EXPECT_EQ(ActorData::lockedList.size(), 19u);
}

TEST_F(ActorDataTest, EveryThirdWinIsALuckySkinTurn)
{
    std::vector<bool> turns;
    // The first argument counts a win and the second allows the count to be cleared. Clearing
    // happens only when a turn is due; otherwise the count would never reach three.
    for (int win = 0; win < 9; ++win) turns.push_back(ActorData::CanRecommend(true, true));
    EXPECT_EQ(turns, (std::vector<bool>{false, false, true, false, false, true, false, false, true}));
}

TEST_F(ActorDataTest, TheWinCountStartsAgainWithEveryAppStart)
{
    ActorData::CanRecommend(true, true);
    ActorData::CanRecommend(true, true);
    ActorData::Reset();  // an app restart: the count is held in memory only
    EXPECT_FALSE(ActorData::CanRecommend(true, true));
    EXPECT_FALSE(ActorData::CanRecommend(true, true));
    EXPECT_TRUE(ActorData::CanRecommend(true, true));
}

TEST_F(ActorDataTest, AskingWithoutCountingOrResettingOnlyLooks)
{
    EXPECT_FALSE(ActorData::CanRecommend(false, false));
    // Counts three wins but leaves the count standing, so a turn stays due until a call is allowed
    // to clear it.
    for (int win = 0; win < 3; ++win) ActorData::CanRecommend(true, false);
    // Without the reset the count stays at three or more.
    EXPECT_TRUE(ActorData::CanRecommend(false, false));
    EXPECT_TRUE(ActorData::CanRecommend(true, false));
    // This call still answers true and clears the count as it does so, which is why the next look
    // is false.
    EXPECT_TRUE(ActorData::CanRecommend(false, true));
    EXPECT_FALSE(ActorData::CanRecommend(false, false));
}

}  // namespace
