#pragma once
// What a player sees of the tower in one frame, as the human-model bot reads
// it: the rings in sight below the ball with the drawn angle of every obstacle
// segment (the ones drawn in the obstacle material), the tower's spin as it
// shows from frame to frame, the ball's height between two rings, and whether
// the fire is on and its bar still far from empty.
//
// Angles are degrees about the tower's axis in the world, measured the same
// way for the ball and the segments, so "under the ball" is a difference of
// two angles. Nothing here reads the level data: only the drawn scene.
#include <array>

#include "engine/core/handle.h"
#include "game/tower/platform.h"

namespace Zorbel {

struct SeenRing {
    int segments = 0;  // segments of the ring; each spans 360 / segments degrees
    int obstacles = 0;  // entries used in obstacleAngles
    std::array<float, 32> obstacleAngles{};  // drawn centre of each obstacle segment
};

class HumanView {
public:
    // Rings a player can make out below the ball: further down, the rings
    // above hide what lies under the ball.
    static constexpr int kSightRings = 8;

    // Looks at the scene; false when there is no ball in play.
    bool Look(double now);

    float BallAngle() const { return ballAngle_; }
    // Degrees per second the tower turns, as it has shown over the last frames.
    float Spin() const { return spin_; }
    // 0 when the ball rests on the ring below it, towards 1 through a drop.
    float DropDone() const { return dropDone_; }
    bool Dropping() const { return dropDone_ > 0.02f; }
    // The tower has no ring left below this many.
    int RingsLeft() const { return ringsLeft_; }
    int RingsInSight() const { return inSight_; }
    const SeenRing& Ring(int i) const { return rings_[static_cast<size_t>(i)]; }
    // The fire is on and its warning does not show yet.
    bool FireSafe() const { return fireSafe_; }
    // The ring just below the ball changed since the previous look.
    bool RingChanged() const { return ringChanged_; }

private:
    std::array<SeenRing, kSightRings> rings_{};
    int inSight_ = 0;
    int ringsLeft_ = 0;
    float ballAngle_ = 0;
    float spin_ = 0;
    float dropDone_ = 0;
    bool fireSafe_ = false;
    bool ringChanged_ = false;
    // How long the eye follows one ring before it trusts the spin it reads.
    static constexpr double kSpinWatch = 0.1;
    engine::Handle<Platform> lastHead_;
    // The spin is read from the ring furthest down in sight, followed while it stays.
    engine::Handle<Platform> watched_;
    double watchedSince_ = 0;
    float watchedLast_ = 0;
    float watchedTurned_ = 0;
};

// The signed difference a - b of two angles in degrees, in (-180, 180].
float AngleBetween(float a, float b);

}  // namespace Zorbel
