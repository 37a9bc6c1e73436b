/*
 * Loads the vibration switch from storage on its first read and registers a reset that makes it
 * load again.
 */
#include "game/ball/zorbel_config.h"

#include "engine/core/static_resets.h"
#include "game/progress/storage_zorbel.h"

namespace Zorbel {
namespace {
const engine::StaticReset kReset("ZorbelConfig", [] { ZorbelConfig::vibration.Reset(); });
}  // namespace

VibrationSwitch::operator bool() const
{
    if (!loaded_) {
        on_ = StorageZorbel::GetVibration();
        loaded_ = true;
    }
    return on_;
}

VibrationSwitch& VibrationSwitch::operator=(bool on)
{
    on_ = on;
    // Marks the value as loaded, so a first read after this does not replace it.
    loaded_ = true;
    return *this;
}

void VibrationSwitch::Reset()
{
    loaded_ = false;
    on_ = true;
}

}  // namespace Zorbel
