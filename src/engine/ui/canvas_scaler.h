#pragma once
// Scales a canvas to the screen. With ScaleWithScreenSize the canvas is laid
// out for the reference resolution and scaled to the screen:
//  - MatchWidthOrHeight: the factor is screen/reference width when match is 0,
//    screen/reference height when match is 1, and their geometric blend between
//    (2 ^ lerp(log2 wRatio, log2 hRatio, match)), so 0.5 averages in log space;
//  - Expand: the smaller ratio (the whole reference area stays visible);
//  - Shrink: the larger ratio (the reference area fills the screen).
// ConstantPixelSize uses the fixed scaleFactor.
// The screen size comes from engine::Screen.
#include "engine/core/component.h"

namespace engine {

enum class UIScaleMode { ConstantPixelSize, ScaleWithScreenSize };
enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

class CanvasScaler : public Component {
public:
    // Data for other systems: never stepped by the scene.
    bool StepsEachFrame() const override { return false; }
    UIScaleMode uiScaleMode() const { return scaleMode_; }
    void SetUIScaleMode(UIScaleMode mode) { scaleMode_ = mode; }
    const Vector2& referenceResolution() const { return reference_; }
    // A resolution with a side below 1 is refused with a log line.
    void SetReferenceResolution(Vector2 resolution);
    ScreenMatchMode screenMatchMode() const { return matchMode_; }
    void SetScreenMatchMode(ScreenMatchMode mode) { matchMode_ = mode; }
    float matchWidthOrHeight() const { return match_; }
    // Clamped to 0..1.
    void SetMatchWidthOrHeight(float match);
    float constantScaleFactor() const { return constantFactor_; }
    void SetConstantScaleFactor(float factor);

    // The factor for a screen of this size in pixels (1 for an empty screen).
    float ComputeScaleFactor(Vector2 screenSize) const;
    // The factor for the present screen.
    float scaleFactor() const;

    std::unique_ptr<Component> CloneComponent() const override { return CloneAs(*this); }

private:
    UIScaleMode scaleMode_ = UIScaleMode::ScaleWithScreenSize;
    Vector2 reference_{720, 1280};
    ScreenMatchMode matchMode_ = ScreenMatchMode::MatchWidthOrHeight;
    float match_ = 0;
    float constantFactor_ = 1;
};

}  // namespace engine
