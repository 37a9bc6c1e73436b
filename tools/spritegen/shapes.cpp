/*
 * Shapes are combined as signed distances first and turned into colour last. A distance function
 * gives pixels to the edge, Outline may reshape it, and Coverage or Soft makes it an opacity that
 * PaintAlpha lays over the colour below. Nothing here keeps state, so layers stack in the order
 * the caller paints them.
 */
#include "shapes.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace spritegen {

float Length(Vec2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }

float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }

Vec2 Rotate(Vec2 p, Vec2 centre, float degrees)
{
    const float a = degrees * std::numbers::pi_v<float> / 180.0f;
    const float c = std::cos(a), s = std::sin(a);
    const Vec2 d = p - centre;
    return {centre.x + d.x * c - d.y * s, centre.y + d.x * s + d.y * c};
}

float Circle(Vec2 p, Vec2 centre, float radius) { return Length(p - centre) - radius; }

float RoundedBox(Vec2 p, Vec2 centre, Vec2 halfSize, float cornerRadius)
{
    // A radius beyond the smaller half size is cut to it, so an oversized one gives round ends.
    const float r = std::min({cornerRadius, halfSize.x, halfSize.y});
    const float qx = std::abs(p.x - centre.x) - halfSize.x + r;
    const float qy = std::abs(p.y - centre.y) - halfSize.y + r;
    const float outside = Length({std::max(qx, 0.0f), std::max(qy, 0.0f)});
    return outside + std::min(std::max(qx, qy), 0.0f) - r;
}

float Capsule(Vec2 p, Vec2 a, Vec2 b, float radius)
{
    const Vec2 pa = p - a, ba = b - a;
    const float len2 = Dot(ba, ba);
    // Clamping keeps the nearest point on the segment; when a equals b it is that point, giving a
    // circle without dividing by zero.
    const float h = len2 > 0 ? std::clamp(Dot(pa, ba) / len2, 0.0f, 1.0f) : 0.0f;
    return Length(pa - ba * h) - radius;
}

float Polygon(Vec2 p, const std::vector<Vec2>& v)
{
    // Too few corners enclose nothing, so the point counts as far outside.
    if (v.size() < 3) return 1e6f;
    // Kept squared through the loop, with one root at the end.
    float d = Dot(p - v[0], p - v[0]);
    float sign = 1;
    for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
        const Vec2 e = v[j] - v[i];
        const Vec2 w = p - v[i];
        const float h = std::clamp(Dot(w, e) / Dot(e, e), 0.0f, 1.0f);
        const Vec2 b = w - e * h;
        d = std::min(d, Dot(b, b));
        // Crossing count, to tell inside from outside.
        const bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) sign = -sign;
    }
    return sign * std::sqrt(d);
}

float Star(Vec2 p, Vec2 centre, float outerRadius, float innerRadius, int points)
{
    std::vector<Vec2> corners;
    const float step = std::numbers::pi_v<float> / static_cast<float>(points);
    for (int i = 0; i < points * 2; ++i) {
        // Starts straight up and alternates outer and inner corners; 5 points give 10 corners 36
        // degrees apart.
        const float a = -std::numbers::pi_v<float> / 2 + step * static_cast<float>(i);
        const float r = i % 2 == 0 ? outerRadius : innerRadius;
        corners.push_back({centre.x + r * std::cos(a), centre.y + r * std::sin(a)});
    }
    return Polygon(p, corners);
}

// The band lies wholly inside the edge: thickness 22 covers distances -22 to 0, deepest at -11.
float Outline(float d, float thickness) { return std::abs(d + thickness * 0.5f) - thickness * 0.5f; }

// An edge through the pixel centre gives 0.5; half a pixel further in or out gives 1 or 0.
float Coverage(float d) { return std::clamp(0.5f - d, 0.0f, 1.0f); }

// Full up to the edge, then an S-curve: with blur 16, distance 8 gives 0.5 and 16 gives 0.
float Soft(float d, float blur)
{
    if (blur <= 0) return Coverage(d);
    const float t = std::clamp(1.0f - d / blur, 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

Colour Paint(const Colour& under, float d, const Colour& colour) { return PaintAlpha(under, Coverage(d), colour); }

Colour PaintAlpha(const Colour& under, float opacity, const Colour& colour)
{
    if (opacity <= 0) return under;
    return icongen::Over(under, icongen::Faded(colour, opacity));
}

Colour Rgb(unsigned rgb, float alpha) { return icongen::Faded(icongen::Hex(rgb), alpha); }

}  // namespace spritegen
