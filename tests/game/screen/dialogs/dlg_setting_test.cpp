/*
 * Checks the three switches of the settings dialog, its level jumps and the ways to close it. A
 * switch has to agree in the saved preference, in the live value and in its picture, and Restart
 * brings the app up again on the same preferences to show that a choice is loaded back. The label
 * parser is tested directly, without a scene.
 */
#include <gtest/gtest.h>
#include <string>
#include <utility>

#include "engine/ui/image.h"
#include "game/screen/dialogs/dlg_setting.h"
#include "support/dialog_scene.h"

using namespace Zorbel;

namespace {

class SettingsDialog : public testsupport::DialogScene {
protected:
    void Open()
    {
        StartGame();
        DlgSetting::ShowDlg();
        ASSERT_TRUE(DlgSetting::IsShow());
    }
    // A new app run on the same saved preferences.
    void Restart()
    {
        // The qualified names call the AppTest versions directly and pass over the overrides in
        // the classes between, so the setup steps that follow are made here by hand. The fixture's
        // regular TearDown still runs when the test ends.
        AppTest::TearDown();
        AppTest::SetUp();
        RegisterAppTemplates();
        ConnectAppFramework();
        Mirelo::MireloPlatDesktop::Defaults().policy = Mirelo::HostPolicy::Never;
        StartGame();
    }
    static std::string Picture(const std::string& field)
    {
        const engine::GameObject* go = engine::FindUIObject("DlgSetting/img" + field);
        // A missing picture gives a name that matches no switch, so the comparison fails with
        // readable text instead of a null access.
        return go ? go->GetComponent<engine::Image>()->sprite().name : "<none>";
    }
};

TEST_F(SettingsDialog, AFreshInstallHasEverythingOnWithMusicAtPointSixFive)
{
    Open();
    EXPECT_EQ(Picture("Vibration"), "switch_on");
    EXPECT_EQ(Picture("Music"), "switch_on");
    EXPECT_EQ(Picture("Sound"), "switch_on");
    EXPECT_FLOAT_EQ(SoundMgr::s_MusicVolume(), 0.65f);
    EXPECT_FALSE(SoundMgr::MuteSound);
    EXPECT_TRUE(ZorbelConfig::vibration);
}

TEST_F(SettingsDialog, MusicOffSilencesTheMusicAtOnceAndAgainAfterARestart)
{
    Open();
    ASSERT_TRUE(Click("DlgSetting/btnMusic"));
    EXPECT_FALSE(StorageZorbel::GetMusic());
    EXPECT_FLOAT_EQ(SoundMgr::s_MusicVolume(), 0.0f);
    EXPECT_EQ(Picture("Music"), "switch_off");
    // Music and effects are separate: turning one off must leave the other as it was.
    EXPECT_FALSE(SoundMgr::MuteSound);

    Restart();
    // Read before the dialog is opened, so the start of the app itself has to apply the saved
    // choice.
    EXPECT_FLOAT_EQ(SoundMgr::s_MusicVolume(), 0.0f);
    DlgSetting::ShowDlg();
    EXPECT_EQ(Picture("Music"), "switch_off");
    ASSERT_TRUE(Click("DlgSetting/btnMusic"));
    // Switching on again after a restart returns to the normal 0.65, although the volume was 0
    // when this run began.
    EXPECT_FLOAT_EQ(SoundMgr::s_MusicVolume(), 0.65f);
}

TEST_F(SettingsDialog, SoundOffMutesTheEffectsButNotTheMusic)
{
    Open();
    ASSERT_TRUE(Click("DlgSetting/btnSound"));
    EXPECT_FALSE(StorageZorbel::GetSound());
    EXPECT_TRUE(SoundMgr::MuteSound);
    EXPECT_FLOAT_EQ(SoundMgr::s_MusicVolume(), 0.65f);
    EXPECT_EQ(Picture("Sound"), "switch_off");
    Restart();
    EXPECT_TRUE(SoundMgr::MuteSound);
}

TEST_F(SettingsDialog, VibrationOffHoldsForTheNextVibrationWithoutARestart)
{
    Open();
    ASSERT_TRUE(Click("DlgSetting/btnVibration"));
    EXPECT_FALSE(StorageZorbel::GetVibration());
    // The live flag follows the click at once, with no restart in between.
    EXPECT_FALSE(ZorbelConfig::vibration);
    EXPECT_EQ(Picture("Vibration"), "switch_off");
    Play(0.3f);
    ASSERT_TRUE(Click("DlgSetting/btnVibration"));
    EXPECT_TRUE(ZorbelConfig::vibration);
    EXPECT_EQ(Picture("Vibration"), "switch_on");
}

TEST_F(SettingsDialog, TheLevelJumpsAreHiddenFromPlayers)
{
    Open();
    EXPECT_FALSE(Visible("DlgSetting/testsRow"));
    // Click reports failure for a button in the hidden row, so a level jump can't be reached by
    // position either.
    EXPECT_FALSE(Click("DlgSetting/Tests3"));
}

TEST_F(SettingsDialog, ALevelJumpLabelledTwelveStartsLevelTwelve)
{
    // Set before the dialog opens, so that the row of level jumps is there to click.
    DlgSetting::debugLevels = true;
    StorageZorbel::SetScoreCurr(33);
    Open();
    ASSERT_EQ(TextAt("DlgSetting/Tests3"), "12");
    ASSERT_TRUE(Click("DlgSetting/Tests3"));
    // Labels count from 1 and stored levels from 0, so label 12 becomes index 11. The jump keeps
    // the saved score of 33.
    EXPECT_EQ(StorageZorbel::GetLevel(), 11);
    EXPECT_FALSE(DlgSetting::IsShow());
    EXPECT_EQ(game->currentLevelIndex, 11);
    EXPECT_EQ(StorageZorbel::GetScoreCurr(), 33);
}

TEST_F(SettingsDialog, ATouchOutsideTheBackKeyOrItsCloseButtonClosesIt)
{
    Open();
    TapOutside();
    EXPECT_FALSE(DlgSetting::IsShow());
    Play(0.3f);
    DlgSetting::ShowDlg();
    Back();
    EXPECT_FALSE(DlgSetting::IsShow());
    Play(0.3f);
    DlgSetting::ShowDlg();
    ASSERT_TRUE(Click("DlgSetting/btnClose"));
    EXPECT_FALSE(DlgSetting::IsShow());
}

TEST(LevelJumpLabels, ReadAsWholeNumbersAndAnythingElseAsZero)
{
    // Surrounding spaces and a sign are accepted, and -2 comes back unchanged. The whole text must
    // be a number, so 4x gives 0 and not 4; the last value is too large for a 32-bit int and also
    // gives 0.
    const std::pair<const char*, int> cases[]
        = {{"12", 12}, {" 7 ", 7}, {"+3", 3}, {"-2", -2}, {"", 0}, {"abc", 0}, {"4x", 0}, {"99999999999", 0}};
    for (const auto& [text, value] : cases) EXPECT_EQ(DlgSetting::ParseLevelLabel(text), value) << text;
}

}  // namespace
