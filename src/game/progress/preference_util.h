#pragma once
// The one app-level setting kept outside the game's own keys.
#include "game/progress/preference_base.h"

namespace Zorbel {

class PreferenceUtil : public PreferenceBase {
public:
    // "SoundMute", false when missing; read once when the application root is created.
    static bool GetSoundMute();
};

}  // namespace Zorbel
