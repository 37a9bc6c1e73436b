#pragma once
// Sizes the object's rectangle to what the graphic on it asks for (a label to
// its text, an image to its picture), per axis. Applied when enabled, when the
// text on the object changes, and by ForceLayout.
#include "engine/core/component.h"

namespace engine {

enum class FitMode { Unconstrained, MinSize, PreferredSize };

class ContentSizeFitter : public Component {
public:
    // Data for other systems: never stepped by the scene.
    bool StepsEachFrame() const override { return false; }
    FitMode horizontalFit() const { return horizontal_; }
    void SetHorizontalFit(FitMode mode);
    FitMode verticalFit() const { return vertical_; }
    void SetVerticalFit(FitMode mode);

    // Sizes the rectangle now.
    void Apply();

    void OnEnable() override { Apply(); }
    std::unique_ptr<Component> CloneComponent() const override { return CloneAs(*this); }

private:
    FitMode horizontal_ = FitMode::Unconstrained;
    FitMode vertical_ = FitMode::Unconstrained;
};

// Applies every enabled fitter in the subtree, parents first (a layout rebuilt at once).
void ForceLayout(GameObject* root);

}  // namespace engine
