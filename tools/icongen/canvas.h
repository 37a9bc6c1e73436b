#pragma once
// A small software canvas for the icon: colours with premultiplied alpha, and
// a painter that fills each pixel with the average of a grid of samples of a
// picture function, so edges come out smooth at every size.
#include <cstdint>
#include <functional>
#include <vector>

namespace icongen {

// Premultiplied RGBA, each channel 0..1.
struct Colour {
    float r = 0, g = 0, b = 0, a = 0;
};

// An opaque colour from 0xRRGGBB.
Colour Hex(uint32_t rgb);
Colour Mix(const Colour& from, const Colour& to, float t);
// Scales the colour channels, keeping alpha (darker below 1, lighter above, clamped).
Colour Shade(const Colour& c, float factor);
// The colour with its opacity multiplied by `opacity`.
Colour Faded(const Colour& c, float opacity);
// `top` painted over `bottom`.
Colour Over(const Colour& bottom, const Colour& top);

// The picture at point (u, v) of the unit square, (0, 0) top left.
using Picture = std::function<Colour(float u, float v)>;

// size x size pixels of 8-bit RGBA (straight alpha), rows top first, each pixel
// the mean of samples x samples points of the picture.
std::vector<uint8_t> Render(const Picture& picture, int size, int samples);

}  // namespace icongen
