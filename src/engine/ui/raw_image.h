#pragma once
// A texture given as pixels (UITexture), drawn over the rectangle; uvRect picks
// the part of the texture shown (0..1 both ways, the whole texture by default).
#include <memory>

#include "engine/ui/graphic.h"
#include "engine/ui/rect.h"
#include "engine/ui/ui_texture.h"

namespace engine {

class RawImage : public Graphic {
public:
    const std::shared_ptr<const UITexture>& texture() const { return texture_; }
    void SetTexture(std::shared_ptr<const UITexture> texture) { texture_ = std::move(texture); }
    const Rect& uvRect() const { return uvRect_; }
    void SetUVRect(const Rect& uv) { uvRect_ = uv; }

    // Sizes the rectangle to the shown part of the texture, in texels.
    void SetNativeSize();
    float preferredWidth() const override { return texture_ ? texture_->width() * uvRect_.width : 0; }
    float preferredHeight() const override { return texture_ ? texture_->height() * uvRect_.height : 0; }

    std::unique_ptr<Component> CloneComponent() const override { return CloneAs(*this); }

private:
    std::shared_ptr<const UITexture> texture_;
    Rect uvRect_{0, 0, 1, 1};
};

}  // namespace engine
