#pragma once
// The audio player as a component: added to a scene object, cloned with its
// settings, stopped when disabled and released when destroyed.
#include <memory>

#include "engine/audio/audio_player.h"
#include "engine/core/component.h"

namespace engine {

class AudioSource : public Component, public AudioPlayer {
public:
    // Data for other systems: never stepped by the scene.
    bool StepsEachFrame() const override { return false; }
    AudioSource() = default;
    AudioSource(const AudioSource& other) = default;

    std::unique_ptr<Component> CloneComponent() const override { return CloneAs(*this); }
    void OnDisable() override { Stop(); }
};

}  // namespace engine
