/*
 * Builds immutable textures from pixel lists and reads single pixels, keeping the pixel count
 * equal to width times height.
 */
#include "engine/ui/ui_texture.h"

#include <algorithm>

#include "engine/core/log.h"

namespace engine {

std::shared_ptr<const UITexture> UITexture::Create(int width, int height, std::vector<Color> pixels, std::string name)
{
    std::shared_ptr<UITexture> t(new UITexture());
    t->name_ = std::move(name);
    const bool sizeOk = width >= 1 && height >= 1;
    // The size test comes first, so a negative size is never cast to a huge unsigned count.
    if (!sizeOk || pixels.size() != static_cast<size_t>(width) * static_cast<size_t>(height)) {
        Log::Error("UITexture '" + t->name_ + "': " + std::to_string(pixels.size()) + " pixels for "
            + std::to_string(width) + "x" + std::to_string(height) + "; using a white pixel");
        // Width and height keep their initial 1, which matches this single pixel.
        t->pixels_ = {Color::White()};
        return t;
    }
    t->width_ = width;
    t->height_ = height;
    t->pixels_ = std::move(pixels);
    return t;
}

Color UITexture::GetPixel(int x, int y) const
{
    // Both sizes are at least 1, so the clamp range is valid: x = -3 reads column 0.
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    return pixels_[static_cast<size_t>(y) * width_ + x];
}

}  // namespace engine
