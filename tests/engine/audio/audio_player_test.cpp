/*
 * Plays short tones through the loopback output, where time moves only when Listen advances it, so
 * each test can stop at an exact point in a sound. Results are read from the player's own state,
 * from the captured mix, or from the list of recorded plays that the fixture switches on and
 * clears. The later tests change what lies under a player, such as focus, pause, the clip's data
 * or the whole output, and check that the player follows.
 */
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

#include "audio_fixture.h"
#include "engine/audio/audio_player.h"

namespace {

using engine::Audio;
using engine::AudioPlayer;

class AudioPlayerTest : public testsupport::AudioTest {};

// Largest absolute sample, so negative swings count too; an empty capture gives 0.
float Peak(const std::vector<float>& samples)
{
    float peak = 0;
    for (float v : samples) peak = std::max(peak, std::fabs(v));
    return peak;
}

TEST_F(AudioPlayerTest, PlaysItsClipOnceAndThenReportsNotPlaying)
{
    AudioPlayer player;
    player.SetClip(Tone("beep", 0.2f));
    player.Play();
    EXPECT_TRUE(player.isPlaying());
    Listen(0.1f);
    EXPECT_TRUE(player.isPlaying());
    // About 0.25 s have now passed, beyond the end of the 0.2 s clip.
    Listen(0.15f);
    EXPECT_FALSE(player.isPlaying());
}

TEST_F(AudioPlayerTest, LoopingClipKeepsPlayingUntilStopped)
{
    AudioPlayer player;
    player.SetClip(Tone("hum", 0.1f));
    player.SetLoop(true);
    player.Play();
    // Ten times the clip's length, so only looping can keep it playing.
    Listen(1.0f);
    EXPECT_TRUE(player.isPlaying());
    player.Stop();
    EXPECT_FALSE(player.isPlaying());
}

TEST_F(AudioPlayerTest, WithoutClipPlayDoesNothing)
{
    AudioPlayer player;
    player.Play();
    EXPECT_FALSE(player.isPlaying());
    EXPECT_TRUE(Audio::Recorded().empty());
}

TEST_F(AudioPlayerTest, VolumeScalesWhatIsRendered)
{
    Audio::SetCapture(true);
    AudioPlayer player;
    player.SetClip(Tone("tone", 0.5f, 0.8f));
    player.SetVolume(0.5f);
    player.Play();
    Listen(0.3f);
    // Tone amplitude 0.8 times volume 0.5 gives a peak of 0.4.
    EXPECT_NEAR(Peak(Audio::Captured()), 0.4f, 0.01f);
}

TEST_F(AudioPlayerTest, PitchTwoPlaysTheClipInHalfTheTime)
{
    AudioPlayer normal, fast;
    normal.SetClip(Tone("crack", 0.4f));
    fast.SetClip(normal.clip());
    fast.SetPitch(2.0f);
    normal.Play();
    fast.Play();
    // At pitch 2 the 0.4 s clip ends after 0.2 s, so 0.25 s falls between the end of the fast
    // player and that of the normal one.
    Listen(0.25f);
    EXPECT_TRUE(normal.isPlaying());
    EXPECT_FALSE(fast.isPlaying());
}

TEST_F(AudioPlayerTest, VolumeIsKeptBetweenZeroAndOne)
{
    struct Case {
        float set, stored;
    };
    // One value above the range, one below it and one inside, which must come back unchanged.
    for (Case c : {Case{1.7f, 1.0f}, Case{-0.2f, 0.0f}, Case{0.65f, 0.65f}}) {
        AudioPlayer player;
        player.SetVolume(c.set);
        EXPECT_FLOAT_EQ(player.volume(), c.stored) << "set " << c.set;
    }
}

TEST_F(AudioPlayerTest, RecordingShowsClipVolumeAndPitchOfEachPlay)
{
    AudioPlayer player;
    player.SetClip(Tone("coin", 0.3f));
    player.SetVolume(0.25f);
    player.Play();
    // Pitch set right after the start is the pitch that sounds.
    player.SetPitch(1.5f);
    // Still one entry: the later pitch change updates the record of the running sound and adds no
    // new one.
    ASSERT_EQ(Audio::Recorded().size(), 1u);
    const engine::PlayedSound& sound = Audio::Recorded()[0];
    EXPECT_EQ(sound.clip, "coin");
    EXPECT_EQ(sound.player, player.PlayerId());
    EXPECT_FLOAT_EQ(sound.volume, 0.25f);
    EXPECT_FLOAT_EQ(sound.pitch, 1.5f);
    EXPECT_FALSE(sound.loop);
}

TEST_F(AudioPlayerTest, ChangesAfterASoundEndedDoNotRewriteItsRecord)
{
    AudioPlayer player;
    player.SetClip(Tone("tick", 0.05f));
    player.Play();
    Listen(0.1f);
    player.SetVolume(0.1f);
    ASSERT_EQ(Audio::Recorded().size(), 1u);
    // The play was recorded at the default volume of 1, and the 0.1 set after its end must not
    // reach it.
    EXPECT_FLOAT_EQ(Audio::Recorded()[0].volume, 1.0f);
}

TEST_F(AudioPlayerTest, PlayRestartsFromTheBeginning)
{
    AudioPlayer player;
    player.SetClip(Tone("long", 1.0f));
    player.Play();
    Listen(0.5f);
    EXPECT_GT(player.time(), 0.4f);
    player.Play();
    // No time has passed since the second Play, so the position is back near 0 from about 0.5.
    EXPECT_LT(player.time(), 0.01f);
}

TEST_F(AudioPlayerTest, ChangingTheClipStopsTheSound)
{
    AudioPlayer player;
    player.SetClip(Tone("one", 1.0f));
    player.Play();
    player.SetClip(Tone("two", 1.0f));
    EXPECT_FALSE(player.isPlaying());
}

TEST_F(AudioPlayerTest, PausedPlayerHoldsItsPlaceAndResumes)
{
    AudioPlayer player;
    player.SetClip(Tone("pad", 0.3f));
    player.Play();
    Listen(0.1f);
    player.Pause();
    EXPECT_FALSE(player.isPlaying());
    // Much longer than the clip, so a pause that let time run on would leave nothing to resume.
    Listen(1.0f);
    player.UnPause();
    EXPECT_TRUE(player.isPlaying());
    // About 0.2 s of the clip were left at the pause, so this carries it past its end.
    Listen(0.3f);
    EXPECT_FALSE(player.isPlaying());
}

TEST_F(AudioPlayerTest, UnfocusedAppHoldsEverySoundWhichStillCountsAsPlaying)
{
    AudioPlayer music;
    music.SetClip(Tone("music", 0.3f));
    music.Play();
    Audio::OnApplicationFocus(false);
    Listen(1.0f);
    // Unlike Pause, losing focus leaves isPlaying true, while the position stays where it was.
    EXPECT_TRUE(music.isPlaying());
    EXPECT_LT(music.time(), 0.01f);
    Audio::OnApplicationFocus(true);
    Listen(0.1f);
    EXPECT_GT(music.time(), 0.05f);
    Listen(0.3f);
    EXPECT_FALSE(music.isPlaying());
}

TEST_F(AudioPlayerTest, FocusAndPauseMustBothBeBackBeforeSoundGoesOn)
{
    Audio::OnApplicationFocus(false);
    Audio::OnApplicationPause(true);
    Audio::OnApplicationFocus(true);
    // Focus is back but the pause still holds, so the sound stays held until both are cleared.
    EXPECT_TRUE(Audio::IsPaused());
    Audio::OnApplicationPause(false);
    EXPECT_FALSE(Audio::IsPaused());
}

TEST_F(AudioPlayerTest, UnloadingAClipStopsItsPlayers)
{
    AudioPlayer player;
    player.SetClip(Tone("gone", 1.0f));
    player.Play();
    player.clip()->UnloadAudioData();
    EXPECT_FALSE(player.isPlaying());
    // A clip made in code keeps its samples and plays again.
    player.Play();
    EXPECT_TRUE(player.isPlaying());
}

TEST_F(AudioPlayerTest, ANewOutputLeavesOldPlayersWorking)
{
    AudioPlayer player;
    player.SetClip(Tone("again", 0.2f));
    player.Play();
    // A second Init replaces the running output and ends its sounds; the player keeps its clip and
    // can start again.
    Audio::Init(engine::AudioOutputKind::Loopback);
    EXPECT_FALSE(player.isPlaying());
    player.Play();
    EXPECT_TRUE(player.isPlaying());
}

}  // namespace
