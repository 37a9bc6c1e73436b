// Saved progress: every key's default, the floors and clamps of coins and
// keys, and the encodings of booleans and skin lists.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/platform/preference_store.h"
#include "engine/platform/sqlite_peek.h"
#include "game/progress/preference_util.h"
#include "game/progress/progress_fixture.h"
#include "game/progress/storage_zorbel.h"

namespace {

using engine::LogLevel;
using Zorbel::PreferenceBase;
using Zorbel::StorageZorbel;

// Checks saved progress from both sides: values go in through the StorageZorbel methods or as raw
// PreferenceBase writes, and come out through the getters or by peeking at the store file. The
// fixtures build on FreshInstall, so a test begins with an empty store and sees nothing left by
// another. Raw writes set up an exact starting state, including ones a caller should not produce,
// such as a switch holding 2 or a list cut short. SavedValue has to commit before it peeks,
// whereas the getters are also read in the middle of a frame.
class StorageZorbelTest : public testutil::FreshInstall {
protected:
    // A value as the file holds it once the frame that saved it has ended.
    std::string SavedValue(const std::string& key)
    {
        // PeekValue goes to the file by its path rather than through the open store, so pending
        // values must be committed first. Its result joins the value and its SQLite type, as in
        // "7|integer".
        engine::PreferenceStore::CommitCurrent();
        return testutil::PeekValue(file, key);
    }
};

// The defaults are not uniform: music, sound and vibration start on while SoundMute starts off,
// and both lists start as [0] rather than empty.
TEST_F(StorageZorbelTest, AFreshInstallReadsZeroesSwitchesOnNoMuteAndSkinZeroOwned)
{
    EXPECT_EQ(StorageZorbel::GetLevel(), 0);
    EXPECT_EQ(StorageZorbel::GetScoreCurr(), 0);
    EXPECT_EQ(StorageZorbel::GetScoreBest(), 0);
    EXPECT_EQ(StorageZorbel::GetCoin(), 0);
    EXPECT_EQ(StorageZorbel::GetKeys(), 0);
    EXPECT_EQ(StorageZorbel::GetKeyProgress(), 0);
    EXPECT_EQ(StorageZorbel::GetActorIndex(), 0);
    EXPECT_TRUE(StorageZorbel::GetMusic());
    EXPECT_TRUE(StorageZorbel::GetSound());
    EXPECT_TRUE(StorageZorbel::GetVibration());
    EXPECT_FALSE(Zorbel::PreferenceUtil::GetSoundMute());
    EXPECT_EQ(StorageZorbel::GetActorList(), JsonValue::parse("[0]"));
    EXPECT_EQ(StorageZorbel::GetRecommendList(), JsonValue::parse("[0]"));
    // Reading writes nothing.
    EXPECT_EQ(testutil::PeekQuery(file, "SELECT count(*) FROM prefs"), "0");
}

// Four different numbers are used so that a setter writing under another setter's key shows up.
// The key names and the integer type are checked in the file itself, because progress already
// saved is found again only under the same names.
TEST_F(StorageZorbelTest, EachSetterWritesItsOwnKey)
{
    StorageZorbel::SetLevel(7);
    StorageZorbel::SetScoreCurr(42);
    StorageZorbel::SetScoreBest(99);
    StorageZorbel::SetActorIndex(5);
    EXPECT_EQ(SavedValue("ZorbelLevel"), "7|integer");
    EXPECT_EQ(SavedValue("ZorbelScoreCurr"), "42|integer");
    EXPECT_EQ(SavedValue("ZorbelScoreBest"), "99|integer");
    EXPECT_EQ(SavedValue("ZorbelActorIndex"), "5|integer");
    EXPECT_EQ(StorageZorbel::GetLevel(), 7);
    EXPECT_EQ(StorageZorbel::GetScoreCurr(), 42);
    EXPECT_EQ(StorageZorbel::GetScoreBest(), 99);
    EXPECT_EQ(StorageZorbel::GetActorIndex(), 5);
}

struct AddCase {
    int stored;
    int added;
    int expected;
};

class CoinChangeTest : public StorageZorbelTest, public testing::WithParamInterface<AddCase> {};

// The starting balance is written raw, so the case tests one AddCoin call and nothing else.
TEST_P(CoinChangeTest, TheBalanceNeverGoesBelowZeroAndHasNoCeiling)
{
    PreferenceBase::PutInt("ZorbelCoin", GetParam().stored);
    StorageZorbel::AddCoin(GetParam().added);
    EXPECT_EQ(StorageZorbel::GetCoin(), GetParam().expected);
}

// Taking 100 from 30 gives 0, not -70, while taking 29 leaves 1. In the last case 2147483000 +
// 1000 is 353 more than an int can hold, so the balance must stop at 2147483647; a plain int
// addition would overflow.
INSTANTIATE_TEST_SUITE_P(Coins, CoinChangeTest,
    testing::Values(AddCase{30, -100, 0}, AddCase{30, -30, 0}, AddCase{30, -29, 1}, AddCase{0, 5, 5},
        AddCase{100000, 15, 100015}, AddCase{2147483000, 1000, 2147483647}));

class KeyChangeTest : public StorageZorbelTest, public testing::WithParamInterface<AddCase> {};

TEST_P(KeyChangeTest, KeysStayBetweenZeroAndThree)
{
    PreferenceBase::PutInt("ZorbelKeys", GetParam().stored);
    StorageZorbel::AddKeys(GetParam().added);
    EXPECT_EQ(StorageZorbel::GetKeys(), GetParam().expected);
}

// Both ends clamp instead of refusing the change: 2 + 5 gives 3, and 0 - 1 stays 0.
INSTANTIATE_TEST_SUITE_P(Keys, KeyChangeTest,
    testing::Values(AddCase{3, 1, 3}, AddCase{0, -1, 0}, AddCase{1, 1, 2}, AddCase{2, 5, 3}, AddCase{3, -3, 0}));

struct ProgressCase {
    int keys;
    int progress;
    int added;
    int expectedKeys;
    int expectedProgress;
};

class KeyProgressTest : public StorageZorbelTest, public testing::WithParamInterface<ProgressCase> {};

// The bar is full at 100. Reaching it adds a key through the same limit of three and sets the bar
// to 0, so 90 + 40 gives one key and a bar of 0, not 30. With three keys already held the bar
// still empties, and that key is lost.
TEST_P(KeyProgressTest, AFullBarGivesAKeyAndStartsAgainWithoutTheSurplus)
{
    PreferenceBase::PutInt("ZorbelKeys", GetParam().keys);
    PreferenceBase::PutInt("ZorbelKeyProgress", GetParam().progress);
    StorageZorbel::AddKeyProgress(GetParam().added);
    EXPECT_EQ(StorageZorbel::GetKeys(), GetParam().expectedKeys);
    EXPECT_EQ(StorageZorbel::GetKeyProgress(), GetParam().expectedProgress);
}

INSTANTIATE_TEST_SUITE_P(Progress, KeyProgressTest,
    testing::Values(ProgressCase{0, 80, 20, 1, 0},  // exactly full
        ProgressCase{3, 80, 20, 3, 0},  // full with three keys held
        ProgressCase{1, 90, 40, 2, 0},  // the surplus is dropped
        ProgressCase{0, 60, 20, 0, 80},  // not yet full
        ProgressCase{0, 0, 99, 0, 99}));

// Progress adds up across calls: four wins leave the bar at 80 with no key, and the fifth brings
// it to 100.
TEST_F(StorageZorbelTest, FiveWinsOfTwentyPercentMakeOneKey)
{
    for (int win = 0; win < 4; ++win) StorageZorbel::AddKeyProgress(20);
    EXPECT_EQ(StorageZorbel::GetKeys(), 0);
    StorageZorbel::AddKeyProgress(20);
    EXPECT_EQ(StorageZorbel::GetKeys(), 1);
    EXPECT_EQ(StorageZorbel::GetKeyProgress(), 0);
}

// Off needs a stored 0, since a missing key would read as the default, which is on.
TEST_F(StorageZorbelTest, SwitchingTheMusicOffStoresTheInteger0)
{
    StorageZorbel::SetMusic(false);
    EXPECT_FALSE(StorageZorbel::GetMusic());
    EXPECT_EQ(SavedValue("ZorbelSetMusic"), "0|integer");
    StorageZorbel::SetMusic(true);
    EXPECT_TRUE(StorageZorbel::GetMusic());
    EXPECT_EQ(SavedValue("ZorbelSetMusic"), "1|integer");
}

struct StoredSwitch {
    int stored;
    bool reads;
};

class StoredSwitchTest : public StorageZorbelTest, public testing::WithParamInterface<StoredSwitch> {};

// A switch is compared with 1, not tested for being nonzero, so 2, -1 and 100 read as off. The
// same holds for SoundMute, where off means not muted.
TEST_P(StoredSwitchTest, OnlyTheInteger1ReadsAsOn)
{
    for (const char* key : {"ZorbelSetMusic", "ZorbelSetSound", "ZorbelSetVibration", "SoundMute"}) {
        PreferenceBase::PutInt(key, GetParam().stored);
    }
    EXPECT_EQ(StorageZorbel::GetMusic(), GetParam().reads);
    EXPECT_EQ(StorageZorbel::GetSound(), GetParam().reads);
    EXPECT_EQ(StorageZorbel::GetVibration(), GetParam().reads);
    EXPECT_EQ(Zorbel::PreferenceUtil::GetSoundMute(), GetParam().reads);
}

INSTANTIATE_TEST_SUITE_P(Switches, StoredSwitchTest,
    testing::Values(StoredSwitch{1, true}, StoredSwitch{0, false}, StoredSwitch{2, false}, StoredSwitch{-1, false},
        StoredSwitch{100, false}));

// The text is not converted to a number, and the wrong type gives off rather than the default of
// on.
TEST_F(StorageZorbelTest, ASwitchHoldingATextReadsAsOff)
{
    PreferenceBase::PutString("ZorbelSetSound", "1");
    EXPECT_FALSE(StorageZorbel::GetSound());
}

TEST_F(StorageZorbelTest, ListsAreSavedAsCompactJsonText)
{
    // The spaces in the input vanish, because the list is written out anew from its parsed form.
    StorageZorbel::SetActorList(JsonValue::parse("[0, 3, 7]"));
    EXPECT_EQ(SavedValue("ZorbelActorList"), "[0,3,7]|text");
    EXPECT_EQ(StorageZorbel::GetActorList(), JsonValue::parse("[0,3,7]"));
    StorageZorbel::SetRecommendList(JsonValue::parse("[0,12]"));
    EXPECT_EQ(SavedValue("ZorbelRecommendList"), "[0,12]|text");
}

TEST_F(StorageZorbelTest, AnEmptyArrayIsSavedTextAndReadsAsEmpty)
{
    // A saved empty array is a real value and must not be replaced by the default [0].
    PreferenceBase::PutString("ZorbelActorList", "[]");
    EXPECT_EQ(StorageZorbel::GetActorList(), JsonValue::array());
    // An empty text, by contrast, is as good as missing.
    PreferenceBase::PutString("ZorbelRecommendList", "");
    EXPECT_EQ(StorageZorbel::GetRecommendList(), JsonValue::parse("[0]"));
}

// The caller gets a list of its own: adding 9 to it changes neither the saved list nor the default
// that later reads return. A change lasts only if it is passed to SetActorList.
TEST_F(StorageZorbelTest, EveryReadGivesAFreshList)
{
    JsonValue first = StorageZorbel::GetActorList();
    first.push_back(9);
    EXPECT_EQ(StorageZorbel::GetActorList(), JsonValue::parse("[0]"));
}

class DamagedListTest : public StorageZorbelTest, public testing::WithParamInterface<const char*> {};

TEST_P(DamagedListTest, ReadsAsSkinZeroWithOneErrorLine)
{
    PreferenceBase::PutString("ZorbelActorList", GetParam());
    // The capture starts after the raw write, so it counts only what the read logs.
    engine::LogCapture log;
    EXPECT_EQ(StorageZorbel::GetActorList(), JsonValue::parse("[0]"));
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_EQ(log.Count(LogLevel::Error, "ZorbelActorList"), 1);
}

// Valid JSON of the wrong kind is refused just like broken syntax: an object, a number, null, and
// a text whose content merely looks like a list.
INSTANTIATE_TEST_SUITE_P(
    Lists, DamagedListTest, testing::Values("[0,3", "not json", "{\"skins\":[0,3]}", "7", "\"[0]\"", "null", "[0,1]]"));

TEST_F(StorageZorbelTest, AListKeyHoldingAnIntegerReadsAsTheDefault)
{
    PreferenceBase::PutInt("ZorbelRecommendList", 5);
    EXPECT_EQ(StorageZorbel::GetRecommendList(), JsonValue::parse("[0]"));
}

// No commit is made here, so Close itself must write what is still pending.
TEST_F(StorageZorbelTest, ProgressOutlivesTheApp)
{
    StorageZorbel::SetLevel(12);
    StorageZorbel::AddCoin(250);
    StorageZorbel::SetVibration(false);
    engine::PreferenceStore::Close();

    engine::PreferenceStore::Open(file);
    EXPECT_EQ(StorageZorbel::GetLevel(), 12);
    EXPECT_EQ(StorageZorbel::GetCoin(), 250);
    EXPECT_FALSE(StorageZorbel::GetVibration());
}

}  // namespace
