#pragma once
// Animation clips: keyframed curves on the transforms of an object and its
// children, and named events at clip times.
//
// A curve is linear between keys and holds its first and last values outside
// them. A binding names its target by a path of child names below the animated
// object ("" is the object itself, "Model/Ball" a grandchild) and one float of
// its local position, scale or Euler rotation (degrees, as EulerDegrees reads them).
#include <memory>
#include <string>
#include <vector>

#include "engine/core/types.h"

namespace engine {

struct Keyframe {
    float time = 0;
    float value = 0;
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    AnimationCurve(std::initializer_list<Keyframe> keys);
    void AddKey(float time, float value);
    float Evaluate(float time) const;
    const std::vector<Keyframe>& keys() const { return keys_; }
    float Length() const { return keys_.empty() ? 0 : keys_.back().time; }

private:
    std::vector<Keyframe> keys_;  // sorted by time
};

enum class AnimatedProperty {
    LocalPositionX,
    LocalPositionY,
    LocalPositionZ,
    LocalScaleX,
    LocalScaleY,
    LocalScaleZ,
    LocalEulerX,
    LocalEulerY,
    LocalEulerZ,
};

struct AnimationBinding {
    std::string path;
    AnimatedProperty property = AnimatedProperty::LocalPositionY;
    AnimationCurve curve;
};

// An event is raised when the clip's time passes `time` (once per loop).
struct AnimationEvent {
    float time = 0;
    std::string name;
};

class AnimationClip {
public:
    explicit AnimationClip(std::string name = "Clip")
        : name_(std::move(name))
    {
    }

    const std::string& name() const { return name_; }
    bool looping = true;
    // Clip length in seconds; 0 means the end of the longest curve.
    float length = 0;
    float Length() const;

    void AddCurve(std::string path, AnimatedProperty property, AnimationCurve curve);
    void AddEvent(float time, std::string name);
    const std::vector<AnimationBinding>& bindings() const { return bindings_; }
    // Sorted by time.
    const std::vector<AnimationEvent>& events() const { return events_; }

private:
    std::string name_;
    std::vector<AnimationBinding> bindings_;
    std::vector<AnimationEvent> events_;
};

using AnimationClipPtr = std::shared_ptr<AnimationClip>;

}  // namespace engine
