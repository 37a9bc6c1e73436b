#include "app_icon.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace icongen {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
const IconLayout& L = kIconLayout;

float Smoothstep(float edge0, float edge1, float x)
{
    const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

bool InRoundedSquare(float u, float v)
{
    const float half = 0.5f - L.margin - L.cornerRadius;
    const float qx = std::max(std::abs(u - 0.5f) - half, 0.0f);
    const float qy = std::max(std::abs(v - 0.5f) - half, 0.0f);
    return qx * qx + qy * qy <= L.cornerRadius * L.cornerRadius;
}

float RingCentreY(int ring) { return L.topRingY + ring * L.ringSpacing; }

Colour RingColour(int ring)
{
    const float t = L.rings > 1 ? static_cast<float>(ring) / (L.rings - 1) : 0.0f;
    return Mix(Hex(kTopRingColour), Hex(kBottomRingColour), t);
}

// Whether a point at this angle on ring k's ellipse is on its obstacle segment.
bool OnObstacle(int ring, float angle)
{
    float d = std::fmod(std::abs(angle - ObstacleAngle(ring)), 2.0f * kPi);
    if (d > kPi) d = 2.0f * kPi - d;
    return d <= L.obstacleHalfAngle;
}

// One ring: its front side band first, then its top face over it.
Colour PaintRing(Colour c, float u, float v, int ring)
{
    const float cy = RingCentreY(ring);
    const float x = (u - 0.5f) / L.ringRadiusX;
    const float y = (v - cy) / L.ringRadiusY;
    if (std::abs(x) > 1.0f) return c;
    const float rim = std::sqrt(1.0f - x * x);
    const Colour base = RingColour(ring);

    if (v >= cy && v <= cy + L.ringThickness + L.ringRadiusY * rim) {
        const float angle = std::acos(x);  // the front half faces the viewer
        const Colour side = OnObstacle(ring, angle) ? Hex(kObstacleColour) : base;
        c = Shade(side, 0.62f + 0.16f * rim);
    }
    const float r2 = x * x + y * y;
    if (r2 > 1.0f) return c;

    const float angle = std::atan2(y, x);
    const float r = std::sqrt(r2);
    Colour top;
    if (OnObstacle(ring, angle)) {
        // Glossy black: a sharp highlight along the outer edge.
        top = Mix(
            Hex(kObstacleColour), Hex(0x50505E), Smoothstep(0.8f, 0.95f, r) * (1.0f - Smoothstep(0.95f, 1.0f, r)));
    } else {
        top = Shade(base, 1.0f - 0.1f * y);  // light from behind the tower
        // Faint joints between the twelve segments of a platform.
        const float segment = std::fmod(angle + 2.0f * kPi, 2.0f * kPi) / (2.0f * kPi / 12.0f);
        const float joint = std::abs(segment - std::round(segment));
        if (r > 0.35f && joint < 0.03f) top = Shade(top, 0.9f);
        if (r > 0.93f) top = Shade(top, 1.08f);
    }
    if (ring == 0) {
        // The ball's shadow where it will land, on the front of the top ring.
        const float sx = (u - L.ballX) / (0.8f * L.ballRadius);
        const float sy = (v - (cy + 0.55f * L.ringRadiusY)) / (0.25f * L.ballRadius);
        top = Over(top, Faded(Hex(0x3A2030), 0.3f * (1.0f - Smoothstep(0.5f, 1.0f, sx * sx + sy * sy))));
    }
    return top;
}

// The pillar from ring k's top face up to the ring above (or to its cap, over the top ring).
Colour PaintPillarAbove(Colour c, float u, float v, int ring)
{
    const float dx = (u - 0.5f) / L.pillarHalfWidth;
    if (std::abs(dx) > 1.0f) return c;
    const float round = std::sqrt(1.0f - dx * dx);
    const float capRadiusY = L.pillarHalfWidth * L.ringRadiusY / L.ringRadiusX;
    const float cy = RingCentreY(ring);
    const float top = ring == 0 ? L.pillarTopY - capRadiusY * round : RingCentreY(ring - 1);
    if (v > cy + capRadiusY * round || v < top) return c;

    // Light from the upper left on a round column.
    const float light = 0.78f + 0.22f * std::max(0.0f, -0.55f * dx + 0.83f * round);
    float shade = light * (1.0f - 0.18f * std::exp(-(cy - v) / 0.02f));  // dimmer where it meets the ring
    if (ring == 0 && v < L.pillarTopY + capRadiusY * round) shade = 1.02f;  // its flat top catches the light
    return Shade(Hex(kPillarColour), shade);
}

Colour PaintBall(Colour c, float u, float v)
{
    const float dx = (u - L.ballX) / L.ballRadius;
    const float dy = (v - L.ballY) / L.ballRadius;
    const float d2 = dx * dx + dy * dy;
    if (d2 > 1.0f) return c;
    const float nz = std::sqrt(1.0f - d2);
    const float lambert = std::max(0.0f, -0.45f * dx - 0.6f * dy + 0.66f * nz);
    Colour ball = Mix(Hex(0xBFCCDA), Hex(0xFFFFFF), 0.3f + 0.7f * lambert);
    const float hx = dx + 0.35f, hy = dy + 0.4f;
    ball = Mix(ball, Hex(0xFFFFFF), std::exp(-(hx * hx + hy * hy) / 0.03f));
    if (d2 > 0.9f) ball = Shade(ball, 0.93f);  // a crisp edge against the pale sky
    return ball;
}

}  // namespace

float ObstacleAngle(int ring)
{
    static constexpr float kAngles[] = {0.15f * kPi, 0.8f * kPi, 0.3f * kPi, 0.65f * kPi};
    return kAngles[static_cast<size_t>(ring) % std::size(kAngles)];
}

Colour AppIcon(float u, float v)
{
    if (!InRoundedSquare(u, v)) return {};
    const float height = (v - L.margin) / (1.0f - 2.0f * L.margin);
    Colour c = Mix(Hex(kSkyTop), Hex(kSkyBottom), height);
    // A soft glow behind the tower.
    const float gx = (u - 0.5f) / 0.45f, gy = (v - 0.45f) / 0.5f;
    c = Over(c, Faded(Hex(0xFFFFFF), 0.35f * std::exp(-(gx * gx + gy * gy) * 2.0f)));
    // Bottom ring first: each ring hides the pillar and the ring below it.
    for (int ring = L.rings - 1; ring >= 0; --ring) {
        c = PaintRing(c, u, v, ring);
        c = PaintPillarAbove(c, u, v, ring);
    }
    return PaintBall(c, u, v);
}

std::vector<uint8_t> PaintAppIcon(int size)
{
    // Small icons get more samples per pixel so thin parts stay smooth.
    return Render(AppIcon, size, size <= 128 ? 6 : 4);
}

}  // namespace icongen
