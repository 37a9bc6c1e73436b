#pragma once
// What the tower takes from the game's resource registry and the ball: the two
// platform materials, the turning speed and the platform-break sound.
//
// The registry (ResZorbel) and the ball (PlayerController) live in the ball
// module, which itself builds on the tower; so the tower asks through this
// small interface and the ball module installs the real source when the ball
// is created. Without a source the tower still plays: no materials are
// changed, the tower turns at the tuning default and the break is silent.
#include "engine/render/material.h"

namespace Zorbel {

class TowerResources {
public:
    // The tuning default of the tower's turning speed, degrees per second.
    static constexpr float kDefaultRotationSpeed = 60.0f;

    virtual ~TowerResources() = default;
    virtual engine::MaterialPtr PlatformMaterialDefault() const = 0;
    virtual engine::MaterialPtr PlatformMaterialObstacle() const = 0;
    virtual float PlatformsRotationSpeed() const = 0;
    // The break sound of a platform at this pitch value (its height index / platform count).
    virtual void PlayDestructSound(float pitchValue) const = 0;

    // The installed source, or null. The source must outlive its installation
    // (the ball module's is a static object); SetCurrent(nullptr) removes it.
    static const TowerResources* Current() { return current_; }
    static void SetCurrent(const TowerResources* source) { current_ = source; }

private:
    static inline const TowerResources* current_ = nullptr;
};

}  // namespace Zorbel
