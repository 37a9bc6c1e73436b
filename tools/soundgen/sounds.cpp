/*
 * Pairs each resource path from the game's audio header with the function that synthesises its
 * clip, as one table that the tool walks from top to bottom.
 */
#include "sounds.h"

#include "audio/res_audio.h"

namespace soundgen {

const std::vector<SoundRecipe>& AllSounds()
{
    // Built on the first call and kept until exit, so the returned reference stays valid.
    static const std::vector<SoundRecipe> sounds = {
        {ResAudio::GameMenu, MakeGameMenu},
        {ResAudio::sGameWin, MakeGameWin},
        {ResAudio::sGameOver, MakeGameOver},
        {ResAudio::sPlatBounce, MakePlatBounce},
        {ResAudio::sFireUp, MakeFireUp},
        {ResAudio::sShake, MakeShake},
        {ResAudio::sKeyAdd, MakeKeyAdd},
        {ResAudio::sCoinAdd, MakeCoinAdd},
        {ResAudio::sActorChg, MakeActorChg},
        {ResAudio::sActorUnlock, MakeActorUnlock},
        {ResAudio::sClipPlatDestruct, MakePlatDestruct},
        {ResAudio::sPlayerTouch, MakePlayerTouch},
        {ResAudio::music, MakeMusic},
    };
    return sounds;
}

}  // namespace soundgen
