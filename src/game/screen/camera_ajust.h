#pragma once
// Widens the field of view of the camera on the same object on tall screens,
// once, when first activated.
#include "engine/core/component.h"

namespace Zorbel {

class CameraAjust : public engine::Component {
public:
    void Start() override;
    // The factor for a screen of w x h pixels.
    static int FieldOfViewFactor(int w, int h);
    std::unique_ptr<engine::Component> CloneComponent() const override { return CloneAs(*this); }
};

}  // namespace Zorbel
