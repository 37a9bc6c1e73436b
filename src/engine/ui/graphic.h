#pragma once
// Base of everything the UI draws: a colour, whether it catches touches, and
// an optional material override.
//
// Colour tint: selectables fade a tint over the graphic (CrossFadeColor)
// without touching its own colour; the renderer draws
//   DrawColor() = color x tint x the canvas groups' alpha.
// The fade is worked out from the clock when asked, so nothing has to step it.
// A graphic without a RectTransform fills its parent's rectangle.
#include "engine/core/component.h"
#include "engine/ui/ui_material.h"

namespace engine {

class RectTransform;

class Graphic : public Component {
public:
    // Data for other systems: never stepped by the scene.
    bool StepsEachFrame() const override { return false; }
    const Color& color() const { return color_; }
    virtual void SetColor(const Color& color) { color_ = color; }
    bool raycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool on) { raycastTarget_ = on; }
    UIMaterial material() const { return material_; }
    void SetMaterial(UIMaterial material) { material_ = material; }

    // Fades the tint to `target` over `duration` seconds (0: at once), on the
    // unscaled clock when ignoreTimeScale. Without useAlpha the tint's alpha stays.
    void CrossFadeColor(const Color& target, float duration, bool ignoreTimeScale, bool useAlpha);
    void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);
    Color tintColor() const;
    bool IsTintFading() const;
    Color DrawColor() const;

    // The object's RectTransform, added if missing.
    RectTransform* rectTransform() const;

    // Layout sizes this graphic asks for (texts measure themselves, images their picture).
    virtual float preferredWidth() const { return 0; }
    virtual float preferredHeight() const { return 0; }
    // Finer hit test for a point already inside the rectangle (own space).
    virtual bool Raycast(Vector2 /*localPoint*/) const { return true; }

private:
    double Now() const;

    Color color_ = Color::White();
    bool raycastTarget_ = true;
    UIMaterial material_ = UIMaterial::Default;
    // The running tint fade.
    Color tintFrom_ = Color::White();
    Color tintTo_ = Color::White();
    double tintStart_ = 0;
    float tintDuration_ = 0;
    bool tintUnscaled_ = true;
};

}  // namespace engine
