#pragma once
// A marker component on the ball's model: no data, no operations, and nothing
// looks it up. Kept so that model templates can carry it.
#include <memory>

#include "engine/core/component.h"

namespace Zorbel {

class PlayerActor : public engine::Component {
public:
    std::unique_ptr<engine::Component> CloneComponent() const override { return CloneAs(*this); }
};

}  // namespace Zorbel
