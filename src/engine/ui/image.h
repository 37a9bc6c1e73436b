#pragma once
// A picture in a rectangle. Filled images show only a share of the picture
// (progress bars, the fire-mode bar): fillAmount 0..1 along the fill method,
// starting at fillOrigin (Horizontal: 0 left, 1 right; Vertical: 0 bottom,
// 1 top; radial: 0 bottom, 1 right, 2 top, 3 left), clockwise or not.
// Hit tests use the whole rectangle whatever the fill.
#include "engine/ui/graphic.h"
#include "engine/ui/sprite.h"

namespace engine {

enum class ImageType { Simple, Sliced, Tiled, Filled };
enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

class Image : public Graphic {
public:
    const Sprite& sprite() const { return sprite_; }
    void SetSprite(Sprite sprite) { sprite_ = std::move(sprite); }
    ImageType type() const { return type_; }
    void SetType(ImageType type) { type_ = type; }
    FillMethod fillMethod() const { return fillMethod_; }
    void SetFillMethod(FillMethod method) { fillMethod_ = method; }
    int fillOrigin() const { return fillOrigin_; }
    void SetFillOrigin(int origin) { fillOrigin_ = origin; }
    bool fillClockwise() const { return fillClockwise_; }
    void SetFillClockwise(bool on) { fillClockwise_ = on; }
    float fillAmount() const { return fillAmount_; }
    // Clamped to 0..1 (not a number counts as 0).
    void SetFillAmount(float amount);
    bool preserveAspect() const { return preserveAspect_; }
    void SetPreserveAspect(bool on) { preserveAspect_ = on; }
    // A bordered picture without its middle slice: only the frame is drawn (a
    // shadow under an opaque panel need not be drawn where the panel hides it).
    bool fillCenter() const { return fillCenter_; }
    void SetFillCenter(bool on) { fillCenter_ = on; }

    // Sizes the rectangle to the picture's own size.
    void SetNativeSize();
    float preferredWidth() const override { return sprite_.size.x; }
    float preferredHeight() const override { return sprite_.size.y; }

    std::unique_ptr<Component> CloneComponent() const override { return CloneAs(*this); }

private:
    Sprite sprite_;
    ImageType type_ = ImageType::Simple;
    FillMethod fillMethod_ = FillMethod::Radial360;
    int fillOrigin_ = 0;
    bool fillClockwise_ = true;
    float fillAmount_ = 1;
    bool preserveAspect_ = false;
    bool fillCenter_ = true;
};

}  // namespace engine
