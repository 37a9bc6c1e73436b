#pragma once
// Signed distances of flat shapes, in pixels (negative inside), and the
// painting of a shape's anti-aliased coverage over what is already there.
// Sprites are drawn in pixel coordinates, (0, 0) at the top left, y down.
#include <initializer_list>
#include <vector>

#include "canvas.h"

namespace spritegen {

using icongen::Colour;

struct Vec2 {
    float x = 0, y = 0;
};
inline Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
inline Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
inline Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
float Length(Vec2 v);
float Dot(Vec2 a, Vec2 b);
// p turned by `degrees` about `centre` (clockwise on screen, as y points down).
Vec2 Rotate(Vec2 p, Vec2 centre, float degrees);

float Circle(Vec2 p, Vec2 centre, float radius);
// A box of this half size about its centre with rounded corners.
float RoundedBox(Vec2 p, Vec2 centre, Vec2 halfSize, float cornerRadius);
// A line from a to b with round ends, `radius` thick either side.
float Capsule(Vec2 p, Vec2 a, Vec2 b, float radius);
// Any simple polygon, corners in order.
float Polygon(Vec2 p, const std::vector<Vec2>& corners);
// A regular star with `points` tips, the first pointing up.
float Star(Vec2 p, Vec2 centre, float outerRadius, float innerRadius, int points);

// Boolean operations on distances.
inline float Union(float a, float b) { return a < b ? a : b; }
inline float Subtract(float shape, float hole) { return shape > -hole ? shape : -hole; }
inline float Intersect(float a, float b) { return a > b ? a : b; }
// The band of width `thickness` along the shape's edge.
float Outline(float d, float thickness);

// How much of the pixel the shape covers: 1 inside, 0 outside, smooth over one pixel.
float Coverage(float d);
// A soft coverage fading out over `blur` pixels outside the shape (shadows, glows).
float Soft(float d, float blur);

// `colour` painted over `under` where the shape is.
Colour Paint(const Colour& under, float d, const Colour& colour);
// `colour` painted over `under` with this opacity (0..1).
Colour PaintAlpha(const Colour& under, float opacity, const Colour& colour);

// A colour from 0xRRGGBB, with an opacity.
Colour Rgb(unsigned rgb, float alpha = 1);

}  // namespace spritegen
