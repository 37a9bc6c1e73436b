/*
 * Gathers the sprite table from its three groups and rasterises one sprite at a time, calling its
 * picture function once per pixel and packing the result into bytes.
 */
#include "sprites.h"

#include <algorithm>
#include <cmath>

namespace spritegen {
namespace {

// Clamps before scaling so out-of-range colours cannot wrap; 0.5 becomes 128.
uint8_t ToByte(float x) { return static_cast<uint8_t>(std::lround(std::clamp(x, 0.0f, 1.0f) * 255.0f)); }

}  // namespace

std::vector<SpriteSpec> GameSprites()
{
    std::vector<SpriteSpec> out;
    AddIcons(out);
    AddSurfaces(out);
    AddBallPictures(out);
    return out;
}

std::vector<uint8_t> PaintSprite(const SpriteSpec& sprite)
{
    std::vector<uint8_t> pixels(static_cast<size_t>(sprite.width) * sprite.height * 4);
    for (int y = 0; y < sprite.height; ++y) {
        for (int x = 0; x < sprite.width; ++x) {
            // The half offset samples the pixel's centre, where Coverage expects its distance.
            const Colour c = sprite.picture({static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f});
            uint8_t* out = &pixels[(static_cast<size_t>(y) * sprite.width + x) * 4];
            // Premultiplied inside, straight alpha in the file.
            const float unpremultiply = c.a > 0 ? 1.0f / c.a : 0.0f;
            // Premultiplied red 0.5 at alpha 0.5 is stored as 255 and 128; zero alpha stores
            // zeros.
            out[0] = ToByte(c.r * unpremultiply);
            out[1] = ToByte(c.g * unpremultiply);
            out[2] = ToByte(c.b * unpremultiply);
            out[3] = ToByte(c.a);
        }
    }
    return pixels;
}

}  // namespace spritegen
