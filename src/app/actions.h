#pragma once
// Value animations built for a component. Every animation made here is tagged
// with the component's id, so ExtendKelvo::ClearActions(ui) stops all the
// animations of one label or panel without keeping handles, and bound to it,
// so an animation of a destroyed component just ends. No easing is chosen:
// the tween library's default (out-quad) applies. Durations are seconds.
#include <functional>

#include "engine/core/component.h"
#include "engine/tween/tween_manager.h"

namespace engine {
class Graphic;
class CanvasGroup;
}  // namespace engine

class Actions {
public:
    Actions() = delete;
    using Action = std::function<void()>;

    static engine::TweenHandle sequence(engine::Component* ui);
    static engine::TweenHandle sequence(engine::Component* ui, const engine::TweenHandle& action);

    // Shakes the local position: 10 vibrations, randomness 90, no snapping, fading out.
    static engine::TweenHandle ShakePosition(engine::Component* ui, float duration, float strength);

    // Moves to (x, y, current z), in local or world coordinates.
    static engine::TweenHandle moveTo(engine::Component* ui, engine::Vector2 xy, float duration, bool local);
    static engine::TweenHandle moveTo(engine::Component* ui, float x, float y, float duration, bool local);
    static engine::TweenHandle moveToX(engine::Component* ui, float x, float duration);

    // Scales to (sx, sy, the local z scale at the moment the animation is built).
    static engine::TweenHandle scaleTo(engine::Component* ui, float sxy, float duration);
    static engine::TweenHandle scaleTo(engine::Component* ui, float sx, float sy, float duration);

    // Fades the opacity of a graphic or of a canvas group.
    static engine::TweenHandle alpha(engine::Graphic* ui, float alpha, float duration);
    static engine::TweenHandle alpha(engine::CanvasGroup* ui, float alpha, float duration);

    // Turns by Euler angles relative to the current rotation, combinable with
    // other rotations running at once, never more than one full turn.
    static engine::TweenHandle RotateBy(engine::Component* ui, engine::Vector3 end, float duration);

    // Waits delaySeconds, then runs action once.
    static engine::TweenHandle delay(engine::Component* ui, float delaySeconds, Action action);
};
