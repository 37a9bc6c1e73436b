#pragma once
// The bounce effect the ball model's animation calls at the moment of contact
// (splash, touch sound, short vibration). The effect component sits on the
// object of the ball's animator; the ball resets it at every level start and
// revive. The game's hit effect derives from this.
#include "engine/core/component.h"

namespace Zorbel {

class HitEffect : public engine::Component {
public:
    // Name of the bounce animation's contact event.
    static constexpr const char* kContactEvent = "OnHit";

    virtual void ResetPlay() = 0;
    virtual void OnHit() = 0;
};

}  // namespace Zorbel
