#pragma once
// Hides an effect object once its particles (with its child systems) have died out.
#include "engine/core/component.h"
#include "engine/render/particle_system.h"

namespace Zorbel {

class ParticleDisabler : public engine::Component {
public:
    void OnEnable() override;
    std::unique_ptr<engine::Component> CloneComponent() const override { return CloneAs(*this); }

private:
    engine::Routine CheckIfAlive();
    engine::Handle<engine::ParticleSystem> ps;
};

}  // namespace Zorbel
