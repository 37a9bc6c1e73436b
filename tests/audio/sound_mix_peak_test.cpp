// The worst a player can hear: the game's own sounds stacked as hard as play
// stacks them, through the sound manager, rendered as the output mixes them.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <gtest/gtest.h>

#include "audio/res_audio.h"
#include "sound_mgr_fixture.h"

namespace {

using engine::Audio;

class SoundMixPeak : public testsupport::SoundMgrTest {};

TEST_F(SoundMixPeak, EveryEffectAtOnceOverTheMusicStaysBelowMinusOneDbfs)
{
    Audio::SetCapture(true);
    SoundMgr::s_GlobalVolume(1);
    SoundMgr::s_MusicVolume(1);
    SoundMgr::s_SoundVolume(1);
    SoundMgr::play(true, ResAudio::music);
    Play(0.5f);
    // Fire mode starts, the obstacle is hit, and everything else lands at once...
    for (const char* effect : {ResAudio::sFireUp, ResAudio::sShake, ResAudio::sPlayerTouch, ResAudio::sGameOver,
             ResAudio::sGameWin, ResAudio::sKeyAdd, ResAudio::sCoinAdd, ResAudio::sActorChg, ResAudio::sActorUnlock,
             ResAudio::sPlatBounce, ResAudio::GameMenu})
        SoundMgr::play(effect);
    // ...over a platform cracking every frame, as a smash through a tower does.
    for (int frame = 0; frame < 45; ++frame) {
        SoundMgr::PlaySound2D(SoundMgr::GetAudioClip(ResAudio::sClipPlatDestruct), "", 1, 1);
        Play(1.0f / 60.0f);
    }
    Play(0.5f);

    float peak = 0;
    for (float v : Audio::Captured()) peak = std::max(peak, std::fabs(v));
    std::printf("mix peak: %.4f (%.2f dBFS)\n", peak, 20 * std::log10(peak));
    EXPECT_LT(peak, std::pow(10.0f, -1.0f / 20.0f));
    EXPECT_GT(peak, 0.5f) << "the stack should be loud, not muted";
}

}  // namespace
