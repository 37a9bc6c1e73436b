#pragma once
// The editor asset that holds the platform types and colour schemes, and the
// one place the game screen gets a playable level from.
#include <memory>
#include <vector>

#include "game/tower/level.h"

namespace Zorbel {

class LevelDatabase {
public:
    std::vector<Level> levels;  // hand-authored levels: linked to their types by Init, never played
    std::vector<std::shared_ptr<const LevelPlatformType>> levelPlatformTypes;
    std::vector<std::shared_ptr<const LevelColorPreset>> levelColorPresets;

    // Points every authored level at the type its levelPlatformTypeID names.
    void Init();

    // A fresh level for the 0-based index: a random colour scheme, then the
    // generator's layout. Replaying an index gives new colours and obstacles
    // but the same scale profile. Never empty-handed: with no generator in the
    // scene the level has no platforms and an error is logged.
    Level GetRandomLevel(int index) const;
    Level GetLevel(int id) const { return GetRandomLevel(id); }

    // Position of the level's preset in levelColorPresets, or -1.
    int ColorPresetIndex(const Level& level) const;
};

}  // namespace Zorbel
