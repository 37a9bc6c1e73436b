#include <cstdlib>
#include <gtest/gtest.h>
#include <string>

#include "audio_fixture.h"
#include "engine/audio/audio_player.h"
#include "engine/core/log.h"

namespace {

using engine::Audio;
using engine::AudioOutputKind;

class AudioOutputTest : public testsupport::AudioTest {};

TEST_F(AudioOutputTest, MachineWithoutSoundDeviceRunsSilentlyWithOneLogLine)
{
    engine::LogCapture log;
    Audio::Init(AudioOutputKind::Device, "no sound card here");
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(log.Contains("no sound device could be opened"));
    EXPECT_EQ(Audio::Output(), AudioOutputKind::Loopback);

    // Sounds still start and end in game time, they are just not heard.
    engine::AudioPlayer player;
    player.SetClip(Tone("blip", 0.1f));
    player.Play();
    EXPECT_TRUE(player.isPlaying());
    Listen(0.2f);
    EXPECT_FALSE(player.isPlaying());
    EXPECT_EQ(log.Lines().size(), 1u);
}

TEST_F(AudioOutputTest, SoundDeviceHoldsItsSoundsWhileTheAppIsAway)
{
    // The test environment names OpenAL Soft's device that plays nowhere.
    const char* drivers = std::getenv("ALSOFT_DRIVERS");
    if (!drivers || std::string(drivers) != "null") GTEST_SKIP() << "needs ALSOFT_DRIVERS=null";
    engine::LogCapture log;
    Audio::Init(AudioOutputKind::Device);
    EXPECT_EQ(Audio::Output(), AudioOutputKind::Device);
    EXPECT_TRUE(log.Lines().empty());
    engine::AudioPlayer player;
    player.SetClip(Tone("music", 5.0f));
    player.Play();
    Audio::OnApplicationFocus(false);
    EXPECT_TRUE(player.isPlaying());
    Audio::OnApplicationFocus(true);
    EXPECT_TRUE(player.isPlaying());
    player.Stop();
}

// The window's start-up opens the sound output on a worker while the window is
// made; whatever Init then asks for is what the game gets, and sounds play.
TEST_F(AudioOutputTest, OutputOpenedAheadIsTakenByTheInitThatAsksForItAndClosedOtherwise)
{
    struct Case {
        AudioOutputKind ahead, asked;
    };
    for (const Case c : {Case{AudioOutputKind::Loopback, AudioOutputKind::Loopback},
             Case{AudioOutputKind::Device, AudioOutputKind::Loopback},
             Case{AudioOutputKind::Loopback, AudioOutputKind::Off}}) {
        Audio::Shutdown();
        engine::LogCapture log;
        Audio::OpenAhead(c.ahead);
        Audio::Init(c.asked);
        EXPECT_EQ(Audio::Output(), c.asked);
        EXPECT_TRUE(log.Lines().empty());
        engine::AudioPlayer player;
        player.SetClip(Tone("blip", 0.1f));
        player.Play();
        EXPECT_EQ(player.isPlaying(), c.asked != AudioOutputKind::Off);
        Listen(0.2f);
        EXPECT_FALSE(player.isPlaying());
    }
    // Opened ahead and never asked for: closed with the rest.
    Audio::Shutdown();
    Audio::OpenAhead(AudioOutputKind::Loopback);
    Audio::Shutdown();
    EXPECT_FALSE(Audio::IsInitialised());
}

TEST_F(AudioOutputTest, OffOutputPlaysNothingAndNeverFails)
{
    Audio::Init(AudioOutputKind::Off);
    engine::AudioPlayer player;
    player.SetClip(Tone("blip", 0.1f));
    player.SetVolume(0.5f);
    player.Play();
    Listen(0.1f);
    EXPECT_FALSE(player.isPlaying());
    EXPECT_FLOAT_EQ(player.time(), 0.0f);
    EXPECT_TRUE(Audio::Recorded().empty());
}

TEST_F(AudioOutputTest, LoopbackRendersExactlyTheTimeAskedFor)
{
    Audio::SetCapture(true);
    for (int i = 0; i < 60; ++i) Audio::Update(1.0f / 60.0f);
    // One second, give or take the last carried fraction of a sample.
    EXPECT_NEAR(static_cast<double>(Audio::Captured().size()), Audio::kFrequency, 1.0);
}

TEST_F(AudioOutputTest, PlayersOutliveTheOutputSafely)
{
    auto player = std::make_unique<engine::AudioPlayer>();
    player->SetClip(Tone("late", 0.5f));
    player->Play();
    Audio::Shutdown();
    EXPECT_FALSE(player->isPlaying());
    player->SetVolume(0.3f);
    player.reset();
}

}  // namespace
