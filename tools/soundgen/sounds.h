#pragma once
// The game's sounds: each recipe makes one finished clip (44.1 kHz mono, edges
// at silence, peak below -1 dBFS). Each recipe says what it should sound like.
#include <string>
#include <vector>

#include "synth.h"

namespace soundgen {

struct SoundRecipe {
    std::string path;  // resource path, without extension
    Samples (*make)();
};

// Every sound the build makes, in a fixed order.
const std::vector<SoundRecipe>& AllSounds();

Samples MakeGameMenu();
Samples MakePlatDestruct();
Samples MakePlayerTouch();
Samples MakePlatBounce();
Samples MakeFireUp();
Samples MakeGameOver();
Samples MakeGameWin();
Samples MakeCoinAdd();
Samples MakeKeyAdd();
Samples MakeShake();
Samples MakeActorChg();
Samples MakeActorUnlock();
// The background loop: its end runs straight into its start.
Samples MakeMusic();

}  // namespace soundgen
