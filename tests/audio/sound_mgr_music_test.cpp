/*
 * Checks the music side of SoundMgr: a single player, s_2Dmusic, kept apart from the effect pool.
 * The first argument of play says whether music that is already running should restart. Setting a
 * volume limits it to the range 0 to 1, applies it to what is playing and calls the listeners. The
 * end of a piece is noticed as frames pass, so the completion and focus tests need Play to move
 * the game clock and the sound forward together.
 */
#include <gtest/gtest.h>
#include <stdexcept>
#include <vector>

#include "audio/res_audio.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "sound_mgr_fixture.h"

namespace {

using engine::Audio;
using engine::AudioSource;

class SoundMgrMusic : public testsupport::SoundMgrTest {};

TEST_F(SoundMgrMusic, AskingAgainForTheRunningMusicLeavesItAlone)
{
    auto music = Tone("music", 2.0f);
    SoundMgr::play(false, music);
    Play(0.5f);
    // The same clip is already running, so this call starts nothing: the count stays at one and
    // the position keeps its half second.
    SoundMgr::play(false, music);
    EXPECT_EQ(PlaysOf("music"), 1);
    EXPECT_GT(SoundMgr::s_2Dmusic->time(), 0.45f);
}

TEST_F(SoundMgrMusic, ResetRestartsTheSameMusic)
{
    auto music = Tone("music", 2.0f);
    SoundMgr::play(false, music);
    Play(0.5f);
    SoundMgr::play(true, music);
    EXPECT_EQ(PlaysOf("music"), 2);
    EXPECT_LT(SoundMgr::s_2Dmusic->time(), 0.01f);
}

TEST_F(SoundMgrMusic, MusicLoopsOnTheOneMusicPlayerOutsideTheEffectPool)
{
    SoundMgr::play(false, Tone("music", 0.2f));
    AudioSource* player = SoundMgr::s_2Dmusic.Get();
    ASSERT_NE(player, nullptr);
    EXPECT_TRUE(player->loop());
    EXPECT_EQ(PoolSize(), 5u);
    // One second is five times the clip's length, so the player can only still be running because
    // it loops.
    Play(1.0f);
    EXPECT_TRUE(player->isPlaying());
    SoundMgr::play(false, Tone("other music", 1.0f));
    EXPECT_EQ(SoundMgr::s_2Dmusic.Get(), player);
    EXPECT_EQ(player->clip()->name(), "other music");
}

TEST_F(SoundMgrMusic, StoppedMusicAskedForAgainStartsFromTheBeginning)
{
    auto music = Tone("music", 2.0f);
    SoundMgr::play(false, music);
    Play(0.5f);
    // The player stops but the clip is the same, so an equal clip alone must not count as running
    // music. The next call has to start it afresh.
    SoundMgr::s_2Dmusic->Stop();
    SoundMgr::play(false, music);
    EXPECT_TRUE(SoundMgr::s_2Dmusic->isPlaying());
    EXPECT_LT(SoundMgr::s_2Dmusic->time(), 0.01f);
}

TEST_F(SoundMgrMusic, VolumesAreKeptBetweenZeroAndOne)
{
    struct Case {
        // The setter and the getter share one name. The two pointer types pick the overload, which
        // is why the table can list the same function twice in a row.
        void (*set)(float);
        float (*get)();
        float value, stored;
    };
    const std::vector<Case> cases = {
        {SoundMgr::s_MusicVolume, SoundMgr::s_MusicVolume, 1.7f, 1.0f},
        {SoundMgr::s_MusicVolume, SoundMgr::s_MusicVolume, -0.2f, 0.0f},
        {SoundMgr::s_SoundVolume, SoundMgr::s_SoundVolume, 3.0f, 1.0f},
        {SoundMgr::s_SoundVolume, SoundMgr::s_SoundVolume, -1.0f, 0.0f},
        {SoundMgr::s_GlobalVolume, SoundMgr::s_GlobalVolume, 1.5f, 1.0f},
        {SoundMgr::s_GlobalVolume, SoundMgr::s_GlobalVolume, -0.5f, 0.0f},
    };
    for (const Case& c : cases) {
        // The music getter includes the global volume, so a value left by an earlier row would
        // change what a later one reads. Resetting first keeps the rows independent.
        SoundMgr::ResetStatics();
        c.set(c.value);
        EXPECT_FLOAT_EQ(c.get(), c.stored) << "set to " << c.value;
    }
}

TEST_F(SoundMgrMusic, HalfGlobalVolumeWithMusicAtSixtyFiveGivesThePlayerPoint325)
{
    SoundMgr::play(false, Tone("music", 2.0f));
    SoundMgr::s_GlobalVolume(0.5f);
    SoundMgr::s_MusicVolume(0.65f);
    // The getter returns the product, 0.5 * 0.65 = 0.325, not the 0.65 that was set.
    EXPECT_FLOAT_EQ(SoundMgr::s_MusicVolume(), 0.325f);
    EXPECT_FLOAT_EQ(SoundMgr::s_2Dmusic->volume(), 0.325f);
    // The recorded entry follows volume changes made after the sound began.
    EXPECT_FLOAT_EQ(Audio::Recorded().back().volume, 0.325f);
}

TEST_F(SoundMgrMusic, MusicOffKeepsItRunningSilentlyAndOnGoesOnFromWhereItIs)
{
    SoundMgr::play(false, Tone("music", 3.0f));
    // Zero volume silences the music without stopping it. The position goes on counting, so a
    // second later the sound returns near 1 s.
    SoundMgr::s_MusicVolume(0);
    Play(1.0f);
    EXPECT_TRUE(SoundMgr::s_2Dmusic->isPlaying());
    EXPECT_FLOAT_EQ(SoundMgr::s_2Dmusic->volume(), 0.0f);
    SoundMgr::s_MusicVolume(0.65f);
    EXPECT_FLOAT_EQ(SoundMgr::s_2Dmusic->volume(), 0.65f);
    EXPECT_GT(SoundMgr::s_2Dmusic->time(), 0.95f);
}

TEST_F(SoundMgrMusic, SoundVolumeChangeDropsIdlePlayersAndSetsThePlayingOnes)
{
    AudioSource* busy = SoundMgr::PlaySound2D(Tone("long", 2.0f), "", 1, 0.5f);
    // Setting the volume also trims the pool: the four idle players leave it and the busy one
    // stays. That one gets the plain 0.8, not 0.8 * 0.5.
    SoundMgr::s_SoundVolume(0.8f);
    ASSERT_EQ(PoolSize(), 1u);
    EXPECT_EQ(SoundMgr::Players()[0].Get(), busy);
    EXPECT_FLOAT_EQ(busy->volume(), 0.8f);  // the 0.5 multiplier is gone
    // The shortened pool grows with fresh players; the dropped ones stay unused.
    AudioSource* next = SoundMgr::PlaySound2D(Tone("short", 0.1f), "", 1, 1);
    EXPECT_EQ(PoolSize(), 2u);
    // The busy player, the four dropped ones and the new one make six: leaving the pool does not
    // remove a player from the object.
    EXPECT_EQ(managerObject->GetComponentsInChildren<AudioSource>().size(), 6u);
    EXPECT_NE(next, busy);
}

TEST_F(SoundMgrMusic, VolumeChangesNotifyTheirListeners)
{
    std::vector<SoundType> heard;
    SoundMgr::s_OnMusicVolumeChange = [&](SoundType t) { heard.push_back(t); };
    SoundMgr::s_OnSoundVolumeChange = [&](SoundType t) { heard.push_back(t); };
    SoundMgr::s_MusicVolume(0.3f);
    SoundMgr::s_SoundVolume(0.3f);
    SoundMgr::s_GlobalVolume(0.3f);
    // The global volume feeds both kinds, so its single change calls both listeners, music first.
    // That gives four entries from three calls.
    EXPECT_EQ(heard, (std::vector<SoundType>{SoundType::Music, SoundType::Sound, SoundType::Music, SoundType::Sound}));
}

TEST_F(SoundMgrMusic, AFailingListenerIsLoggedAndTheChangeStillHolds)
{
    engine::LogCapture log;
    SoundMgr::s_OnMusicVolumeChange = [](SoundType) { throw std::runtime_error("listener broke"); };
    SoundMgr::play(false, Tone("music", 2.0f));
    // The listener throws during this call. The exception must end up in the log instead of
    // reaching the caller, and the new volume must still be applied.
    SoundMgr::s_MusicVolume(0.4f);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "listener broke"), 1);
    EXPECT_FLOAT_EQ(SoundMgr::s_2Dmusic->volume(), 0.4f);
}

TEST_F(SoundMgrMusic, MusicThatEndsByItselfIsReportedOnce)
{
    std::vector<SoundType> completed;
    SoundMgr::s_OnMusicComplete = [&](SoundType t) { completed.push_back(t); };
    SoundMgr::PlayMusic2D(Tone("jingle", 0.3f), false);
    EXPECT_TRUE(SoundMgr::s_MusicIsPlaying);
    Play(0.2f);
    EXPECT_TRUE(completed.empty());
    // This brings the total to 0.5 s, past the 0.3 s clip. Frames go on running after the end, so
    // the single entry shows that the report is not repeated.
    Play(0.3f);
    EXPECT_FALSE(SoundMgr::s_MusicIsPlaying);
    EXPECT_EQ(completed, std::vector<SoundType>{SoundType::Music});
}

TEST_F(SoundMgrMusic, LoopingMusicNeverCompletes)
{
    int completed = 0;
    SoundMgr::s_OnMusicComplete = [&](SoundType) { ++completed; };
    SoundMgr::play(false, Tone("music", 0.2f));
    Play(1.0f);
    EXPECT_EQ(completed, 0);
    EXPECT_TRUE(SoundMgr::s_MusicIsPlaying);
}

TEST_F(SoundMgrMusic, LosingFocusHoldsTheMusicWithoutEndingIt)
{
    int completed = 0;
    SoundMgr::s_OnMusicComplete = [&](SoundType) { ++completed; };
    SoundMgr::PlayMusic2D(Tone("music", 1.0f), false);
    Play(0.2f);
    engine::Scene::Current().SendApplicationFocus(false);
    const float heldAt = SoundMgr::s_2Dmusic->time();
    // Two seconds is twice the clip's length. Without the hold the music would have ended and been
    // reported as complete.
    Play(2.0f);
    EXPECT_FLOAT_EQ(SoundMgr::s_2Dmusic->time(), heldAt);
    EXPECT_EQ(completed, 0);
    engine::Scene::Current().SendApplicationFocus(true);
    Play(0.2f);
    EXPECT_GT(SoundMgr::s_2Dmusic->time(), heldAt + 0.15f);
}

TEST_F(SoundMgrMusic, TheGeneratedMusicPlaysByPathAndClearMusicReleasesIt)
{
    // Passing a std::string picks the overload that looks the clip up by path.
    SoundMgr::play(false, std::string(ResAudio::music));
    ASSERT_EQ(PlaysOf("music"), 1);
    // This reference keeps the clip at hand after ClearMusic, which unloads its data but leaves
    // the clip usable for another play.
    AudioClipRef clip = SoundMgr::s_2Dmusic->clip();
    EXPECT_GE(clip->length(), 30.0f);
    SoundMgr::ClearMusic();
    EXPECT_FALSE(SoundMgr::s_2Dmusic->isPlaying());
    EXPECT_FALSE(clip->IsLoaded());
    // Asked for again, it reads its file back and plays.
    SoundMgr::play(false, clip);
    EXPECT_TRUE(SoundMgr::s_2Dmusic->isPlaying());
}

TEST_F(SoundMgrMusic, MissingMusicLogsAndLeavesTheCurrentMusicPlaying)
{
    SoundMgr::play(false, Tone("music", 2.0f));
    engine::LogCapture log;
    // Even with a restart requested, the clip is looked up before the current music is touched, so
    // a failed lookup leaves it playing.
    SoundMgr::play(true, std::string("Audio/Nowhere/music"));
    EXPECT_TRUE(log.Contains("AudioManager GetAudioClip error: Audio/Nowhere/musicis not AudioClip ! "));
    EXPECT_TRUE(SoundMgr::s_2Dmusic->isPlaying());
}

}  // namespace
