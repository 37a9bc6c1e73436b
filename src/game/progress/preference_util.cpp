/*
 * Answers one saved on/off setting through the inherited typed read.
 */
#include "game/progress/preference_util.h"

namespace Zorbel {

bool PreferenceUtil::GetSoundMute() { return GetBool("SoundMute", false); }

}  // namespace Zorbel
