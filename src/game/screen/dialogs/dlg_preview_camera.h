#pragma once
// Keeps a preview camera lined up with a skin-preview holder of a dialog, so
// the 3D model under the holder appears at the holder's place on screen, over
// the dialogs. The camera is orthographic, one world unit per canvas unit,
// and sees only the "Actors" layer; it lives on a child of the dialog, so it
// draws only while the dialog shows.
#include "engine/core/component.h"

namespace Zorbel {

class ActorPreviewCamera : public engine::Component {
public:
    // Editor data.
    engine::Handle<engine::GameObject> holder;

    // Places the camera for the holder's present spot.
    void Align();

    void OnEnable() override { Align(); }
    void LateUpdate() override { Align(); }

    std::unique_ptr<engine::Component> CloneComponent() const override { return CloneAs(*this); }
    void RemapReferences(const engine::CloneMap& map) override;
};

}  // namespace Zorbel
