// The static tuning values and the vibrator stand-in.
#include <gtest/gtest.h>

#include "engine/platform/preference_store.h"
#include "game/ball/vibration.h"
#include "game/ball/zorbel_config.h"
#include "game/progress/storage_zorbel.h"

namespace {

using Zorbel::Vibration;
using Zorbel::ZorbelConfig;

// Gives each test an empty in-memory store and forgets the static vibration state, which would
// otherwise carry over from test to test.
class BallConfigTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Opened before anything reads the vibration switch, because its first read goes to the
        // store.
        engine::PreferenceStore::OpenInMemory();
        ZorbelConfig::vibration.Reset();
        Vibration::ClearRecorded();
    }
    void TearDown() override
    {
        ZorbelConfig::vibration.Reset();
        Vibration::ClearRecorded();
        engine::PreferenceStore::Close();
    }
};

TEST_F(BallConfigTest, TheTuningValuesAreTheGamesOwn)
{
    // Exact values are pinned, so a change of tuning has to be made here too.
    EXPECT_EQ(ZorbelConfig::reviveScore, 10);
    EXPECT_EQ(ZorbelConfig::shortVibration, 20);
    EXPECT_EQ(ZorbelConfig::middleVibration, 15);
    EXPECT_EQ(ZorbelConfig::longVibration, 70);
}

TEST_F(BallConfigTest, TheVibrationSwitchStartsFromTheSavedSettingOnFirstUse)
{
    EXPECT_TRUE(ZorbelConfig::vibration);  // a fresh install vibrates
    // The check above has already loaded the switch, so it must be reset before it will read the
    // saved value again.
    ZorbelConfig::vibration.Reset();
    Zorbel::StorageZorbel::SetVibration(false);
    EXPECT_FALSE(ZorbelConfig::vibration);
    // Read once: a later change of the saved value is not seen until the switch is set.
    Zorbel::StorageZorbel::SetVibration(true);
    EXPECT_FALSE(ZorbelConfig::vibration);
    // Setting the switch directly replaces the value it had loaded.
    ZorbelConfig::vibration = true;
    EXPECT_TRUE(ZorbelConfig::vibration);
}

TEST_F(BallConfigTest, TheDesktopRecordsEveryPulseItCannotPlay)
{
    EXPECT_FALSE(Vibration::IsOnMobile());
    Vibration::Vibrate(15);
    Vibration::Vibrate(70);
    ASSERT_EQ(Vibration::Recorded().size(), 2u);
    // Pulses are kept in the order they were made, so index 1 is the second.
    EXPECT_EQ(Vibration::Recorded()[1], 70);
    EXPECT_EQ(Vibration::RecordedCount(), 2);
}

TEST_F(BallConfigTest, TheRecordKeepsCountingPastItsCapacity)
{
    // Goes five past the capacity: the list stops growing there, while the separate count includes
    // the extra five.
    for (size_t i = 0; i < Vibration::kRecordCapacity + 5; ++i) Vibration::Vibrate(20);
    EXPECT_EQ(Vibration::Recorded().size(), Vibration::kRecordCapacity);
    EXPECT_EQ(Vibration::RecordedCount(), static_cast<int>(Vibration::kRecordCapacity) + 5);
}

}  // namespace
