/*
 * Turns a picture function into 8-bit pixels by averaging samples, and supplies the colour
 * arithmetic such a function is built from. Colours stay premultiplied through mixing, fading,
 * layering and averaging, so each of these can work channel by channel. Render alone divides the
 * alpha back out, as it writes the bytes. No state is kept between calls.
 */
#include "canvas.h"

#include <algorithm>
#include <cmath>

namespace icongen {
namespace {

float Clamp01(float x) { return std::clamp(x, 0.0f, 1.0f); }

uint8_t ToByte(float x) { return static_cast<uint8_t>(std::lround(Clamp01(x) * 255.0f)); }

}  // namespace

Colour Hex(uint32_t rgb)
{
    return {((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f, 1.0f};
}

Colour Mix(const Colour& from, const Colour& to, float t)
{
    t = Clamp01(t);
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
        from.a + (to.a - from.a) * t};
}

Colour Shade(const Colour& c, float factor)
{
    // Capping at alpha rather than 1 keeps the colour validly premultiplied: 0.5 at alpha 0.5
    // stays 0.5 when lightened.
    return {std::min(c.r * factor, c.a), std::min(c.g * factor, c.a), std::min(c.b * factor, c.a), c.a};
}

Colour Faded(const Colour& c, float opacity)
{
    opacity = Clamp01(opacity);
    return {c.r * opacity, c.g * opacity, c.b * opacity, c.a * opacity};
}

Colour Over(const Colour& bottom, const Colour& top)
{
    const float keep = 1.0f - top.a;
    return {top.r + bottom.r * keep, top.g + bottom.g * keep, top.b + bottom.b * keep, top.a + bottom.a * keep};
}

std::vector<uint8_t> Render(const Picture& picture, int size, int samples)
{
    std::vector<uint8_t> pixels(static_cast<size_t>(size) * size * 4);
    const float step = 1.0f / (static_cast<float>(size) * samples);
    const float weight = 1.0f / (samples * samples);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            Colour sum;
            for (int sy = 0; sy < samples; ++sy) {
                for (int sx = 0; sx < samples; ++sx) {
                    // The half puts each sample in the middle of its grid cell.
                    const float u = (x * samples + sx + 0.5f) * step;
                    const float v = (y * samples + sy + 0.5f) * step;
                    const Colour c = picture(u, v);
                    sum = {sum.r + c.r, sum.g + c.g, sum.b + c.b, sum.a + c.a};
                }
            }
            uint8_t* out = &pixels[(static_cast<size_t>(y) * size + x) * 4];
            const float a = sum.a * weight;
            // Back to straight alpha for the PNG.
            const float unpremultiply = a > 0 ? 1.0f / sum.a : 0.0f;
            out[0] = ToByte(sum.r * unpremultiply);
            out[1] = ToByte(sum.g * unpremultiply);
            out[2] = ToByte(sum.b * unpremultiply);
            out[3] = ToByte(a);
        }
    }
    return pixels;
}

}  // namespace icongen
