#pragma once
// An outline drawn around the graphic on the same object (the stroke of
// labels): copies of it shifted by ±effectDistance in the effect colour.
// Switched on and off with the component's enabled flag; the renderer reads it.
#include "engine/core/component.h"

namespace engine {

class Outline : public Component {
public:
    // Data for other systems: never stepped by the scene.
    bool StepsEachFrame() const override { return false; }
    const Color& effectColor() const { return effectColor_; }
    void SetEffectColor(const Color& color) { effectColor_ = color; }
    const Vector2& effectDistance() const { return effectDistance_; }
    void SetEffectDistance(Vector2 distance) { effectDistance_ = distance; }
    // The copies take the graphic's alpha too.
    bool useGraphicAlpha() const { return useGraphicAlpha_; }
    void SetUseGraphicAlpha(bool on) { useGraphicAlpha_ = on; }

    std::unique_ptr<Component> CloneComponent() const override { return CloneAs(*this); }

private:
    Color effectColor_{0, 0, 0, 0.5f};
    Vector2 effectDistance_{1, -1};
    bool useGraphicAlpha_ = true;
};

}  // namespace engine
