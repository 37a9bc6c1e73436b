/*
 * Checks how SoundMgr plays short effects. A sound takes an idle AudioSource from the pool on the
 * manager's object, or grows the pool, and the player is remembered under the sound's path so that
 * PlayerForPath and SoundStop can find it. The tests start generated tones or named clips, let
 * time pass with the fixture's Play, and read Audio::Recorded to learn what sounded. SoundMgr
 * keeps its state in statics, so the fixture resets them before and after a test.
 */
#include <gtest/gtest.h>
#include <set>
#include <vector>

#include "audio/res_audio.h"
#include "engine/core/log.h"
#include "sound_mgr_fixture.h"

namespace {

using engine::Audio;
using engine::AudioSource;

class SoundMgrEffects : public testsupport::SoundMgrTest {};

TEST_F(SoundMgrEffects, CreationPutsFivePlayersOnTheManagersObject)
{
    EXPECT_EQ(SoundMgr::Instance.Get(), manager);
    EXPECT_EQ(PoolSize(), 5u);
    for (const auto& player : SoundMgr::Players()) EXPECT_EQ(player->gameObject(), managerObject);
}

TEST_F(SoundMgrEffects, SixthSimultaneousEffectGrowsThePoolToSix)
{
    auto clip = Tone("smash", 1.0f);
    std::set<AudioSource*> players;
    // The one-second clip keeps the sounds overlapping, and the set drops repeats, so a size of
    // six proves that no player was handed out twice.
    for (int i = 0; i < 6; ++i) players.insert(SoundMgr::PlaySound2D(clip, "", 1, 1));
    EXPECT_EQ(players.size(), 6u);
    EXPECT_EQ(PoolSize(), 6u);
    for (AudioSource* p : players) EXPECT_TRUE(p->isPlaying());
}

TEST_F(SoundMgrEffects, FinishedPlayersAreUsedAgainBeforeThePoolGrows)
{
    auto clip = Tone("tap", 0.1f);
    AudioSource* first = SoundMgr::PlaySound2D(clip, "", 1, 1);
    // Waiting 0.2 s outlasts the 0.1 s clip, which leaves the first player idle and free to be
    // taken again.
    Play(0.2f);
    EXPECT_EQ(SoundMgr::PlaySound2D(clip, "", 1, 1), first);
    EXPECT_EQ(PoolSize(), 5u);
}

TEST_F(SoundMgrEffects, PlayByPathSoundsTheGeneratedMenuSoundAndRemembersThePlayer)
{
    SoundMgr::play(ResAudio::GameMenu);
    ASSERT_EQ(PlaysOf("GameMenu"), 1);
    AudioSource* player = SoundMgr::PlayerForPath(ResAudio::GameMenu);
    ASSERT_NE(player, nullptr);
    EXPECT_TRUE(player->isPlaying());
    EXPECT_EQ(Audio::Recorded()[0].player, player->PlayerId());
}

TEST_F(SoundMgrEffects, MutedPlayByPathPlaysNothingAndLeavesThePathMapAlone)
{
    SoundMgr::MuteSound = true;
    SoundMgr::play(ResAudio::GameMenu);
    SoundMgr::play(Tone("coin", 0.1f), "coin");
    EXPECT_TRUE(Audio::Recorded().empty());
    EXPECT_FALSE(SoundMgr::HasPath(ResAudio::GameMenu));
    EXPECT_FALSE(SoundMgr::HasPath("coin"));
}

TEST_F(SoundMgrEffects, SoundsWithoutAPathShareTheEmptyEntry)
{
    AudioSource* a = SoundMgr::PlaySound2D(Tone("a", 1.0f), "", 1, 1);
    EXPECT_EQ(SoundMgr::PlayerForPath(""), a);
    AudioSource* b = SoundMgr::PlaySound2D(Tone("b", 1.0f), "", 1, 1);
    // The later sound takes over the entry, so the first player can no longer be reached by path.
    EXPECT_EQ(SoundMgr::PlayerForPath(""), b);
}

TEST_F(SoundMgrEffects, PitchAndVolumeMultiplierAreWhatSounds)
{
    SoundMgr::s_SoundVolume(0.8f);
    SoundMgr::PlaySound2D(Tone("crack", 0.1f), "", 1.6f, 0.5f);
    ASSERT_EQ(Audio::Recorded().size(), 1u);
    EXPECT_FLOAT_EQ(Audio::Recorded()[0].pitch, 1.6f);
    // The sound volume 0.8 times the call's multiplier 0.5 gives 0.4.
    EXPECT_FLOAT_EQ(Audio::Recorded()[0].volume, 0.4f);
    EXPECT_FALSE(Audio::Recorded()[0].loop);
}

TEST_F(SoundMgrEffects, MissingClipLogsTheMessageWordForWordAndPlaysNothing)
{
    engine::LogCapture log;
    SoundMgr::play("Audio/Nowhere/Missing");
    ASSERT_EQ(log.Count(engine::LogLevel::Error), 1);
    // The whole text is compared, including the path running straight into "is" and the space at
    // the end.
    EXPECT_EQ(log.Lines().back().text, "AudioManager GetAudioClip error: Audio/Nowhere/Missingis not AudioClip ! ");
    EXPECT_TRUE(Audio::Recorded().empty());
    EXPECT_FALSE(SoundMgr::HasPath("Audio/Nowhere/Missing"));
}

TEST_F(SoundMgrEffects, SoundStopOfAPathThatNeverPlayedDoesNothing)
{
    engine::LogCapture log;
    AudioSource* other = SoundMgr::PlaySound2D(Tone("other", 1.0f), "other", 1, 1);
    SoundMgr::SoundStop("never played");
    EXPECT_TRUE(other->isPlaying());
    // Asking to stop an unknown path must not add an entry for it.
    EXPECT_FALSE(SoundMgr::HasPath("never played"));
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(SoundMgrEffects, SoundStopStopsTheLastSoundOfThatPath)
{
    AudioSource* first = SoundMgr::PlaySound2D(Tone("roll", 1.0f), "roll", 1, 1);
    AudioSource* second = SoundMgr::PlaySound2D(Tone("roll", 1.0f), "roll", 1, 1);
    // A path remembers one player, so the second "roll" replaced the first. Only the second is
    // stopped; the first plays on.
    SoundMgr::SoundStop("roll");
    EXPECT_FALSE(second->isPlaying());
    EXPECT_TRUE(first->isPlaying());
}

TEST_F(SoundMgrEffects, DelayedSoundPlaysLaterOnItsHostEvenWhenMuted)
{
    auto* host = engine::GameObject::Create("GameApp")->AddComponent<engine::AudioSource>();
    SoundMgr::SetRoutineHost(host);
    SoundMgr::MuteSound = true;
    // The second argument of this overload is a delay in seconds. Muting is on, yet the sound is
    // still expected: nothing at 0.4 s, one play by 0.6 s.
    SoundMgr::PlaySound2D(Tone("later", 0.1f), 0.5f);
    Play(0.4f);
    EXPECT_EQ(PlaysOf("later"), 0);
    Play(0.2f);
    EXPECT_EQ(PlaysOf("later"), 1);
    EXPECT_TRUE(SoundMgr::HasPath(""));
}

TEST_F(SoundMgrEffects, DelayedSoundDiesWithItsHost)
{
    engine::GameObject* root = engine::GameObject::Create("GameApp");
    SoundMgr::SetRoutineHost(root->AddComponent<engine::AudioSource>());
    SoundMgr::PlaySound2D(Tone("later", 0.1f), 0.5f);
    // Switching the host off cancels the wait, so nothing has sounded a full second later.
    root->SetActive(false);
    Play(1.0f);
    EXPECT_EQ(PlaysOf("later"), 0);
}

TEST_F(SoundMgrEffects, ZeroDelayPlaysAtOnce)
{
    // No frame runs between the call and the check, so a zero delay has to play within the call
    // itself.
    SoundMgr::PlaySound2D(Tone("now", 0.1f), 0.0f);
    EXPECT_EQ(PlaysOf("now"), 1);
}

TEST_F(SoundMgrEffects, PlaySound3DPreparesAnIdlePlayerOnTheObjectWithoutStartingIt)
{
    engine::GameObject* ball = engine::GameObject::Create("Ball");
    AudioSource* prepared = SoundMgr::PlaySound3D(ResAudio::sPlayerTouch, ball);
    ASSERT_NE(prepared, nullptr);
    EXPECT_EQ(prepared->gameObject(), ball);
    EXPECT_EQ(prepared->clip()->name(), "sPlayerTouch");
    EXPECT_FALSE(prepared->isPlaying());
    // While the prepared player is idle, the same object gets it back. Once it has been started,
    // the next request gets a different one.
    EXPECT_EQ(SoundMgr::PlaySound3D(ResAudio::sPlayerTouch, ball), prepared);
    prepared->Play();
    EXPECT_NE(SoundMgr::PlaySound3D(ResAudio::sPlayerTouch, ball), prepared);
}

TEST_F(SoundMgrEffects, WithTheManagerGoneSoundsAreSkippedSafely)
{
    managerObject->SetActive(false);
    engine::Destroy(managerObject);
    // After this frame the Instance handle reads as empty. The calls that follow must then do
    // nothing, and PlaySound2D returns null.
    Frames(1);
    EXPECT_FALSE(SoundMgr::Instance);
    SoundMgr::play(Tone("x", 0.1f), "x");
    EXPECT_EQ(SoundMgr::PlaySound2D(Tone("x", 0.1f), "", 1, 1), nullptr);
    SoundMgr::play(false, Tone("music", 1.0f));
    SoundMgr::SoundStop("x");
    SoundMgr::s_SoundVolume(0.5f);
    EXPECT_TRUE(Audio::Recorded().empty());
}

}  // namespace
