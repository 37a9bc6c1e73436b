// The ball pictures of the skins grid, ball_0 to ball_20, in the order of the
// skins: 0 the white ball, 1 the gem, 2 the patched ball, 3 the beach ball,
// 4 the ringed planet, 5 to 20 the base ball in its sixteen finishes.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "sprites.h"

namespace spritegen {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr int kSize = 128;
const Vec2 kCentre{64, 64};
constexpr float kRadius = 52;

// The detail a skin wears over its finish (as the ball's own meshes do in the game).
enum class Detail { None, Stripes, Band, Meridians, Dots, Face };

struct Finish {
    unsigned rgb;
    float gloss;  // 0 matte .. 1 mirror
    bool metal;
    unsigned glow = 0;  // 0: none
    Detail detail = Detail::None;
    unsigned detailRgb = 0;
    bool detailGlows = false;
};

// Matches the materials and details of skins 5 to 20.
const Finish kFinishes[16] = {
    {0xED2942, 0.85f, false, 0, Detail::Dots, 0xFFFFFF},
    {0xFF8514, 0.85f, false, 0, Detail::Face, 0x401F0D},
    {0xFFE633, 0.85f, false, 0, Detail::Stripes, 0xFFFFFF},
    {0x80E02E, 0.85f, false, 0, Detail::Meridians, 0x1A661A},
    {0x47EBA8, 0.2f, false, 0, Detail::Band, 0xFFFFFF},
    {0x4DB3FF, 0.2f, false, 0, Detail::Face, 0x0F1F4D},
    {0x2E47E6, 0.85f, false, 0, Detail::Stripes, 0xFFCC33},
    {0x8C38D9, 0.2f, false, 0, Detail::Dots, 0xD9B3FF},
    {0xFF80C2, 0.85f, false, 0, Detail::Face, 0x730D40},
    {0xFFC738, 0.97f, true, 0, Detail::Meridians, 0x996B14},
    {0xCCD1DB, 0.97f, true, 0, Detail::Band, 0x404552},
    {0xC77A3D, 0.92f, true, 0, Detail::Dots, 0x59331A},
    {0xF2EDE0, 0.05f, false, 0, Detail::Meridians, 0xD91F26},
    {0x333340, 0.95f, false, 0, Detail::Band, 0x33F2FF, true},
    {0xFF571A, 0.6f, false, 0xB32E00, Detail::Stripes, 0xFFE64D, true},
    {0x33FFE6, 0.6f, false, 0x008C80, Detail::Dots, 0xFFFFFF, true},
};

struct Normal {
    float x, y, z;
};

// The sphere's normal under a point of the disc (z towards the viewer); false off the ball.
bool SphereNormal(Vec2 p, Normal& n, float radius = kRadius)
{
    const float x = (p.x - kCentre.x) / radius, y = (p.y - kCentre.y) / radius;
    const float r2 = x * x + y * y;
    if (r2 > 1) return false;
    n = {x, y, std::sqrt(1 - r2)};
    return true;
}

// Lit colour of a surface colour at normal n: light from the upper left, towards the viewer.
Colour Lit(const Colour& base, const Normal& n, float gloss, bool metal)
{
    const Normal light{-0.45f, -0.6f, 0.66f};
    const float diffuse = std::max(0.0f, n.x * light.x + n.y * light.y + n.z * light.z);
    // Half vector between the light and the view (0, 0, 1).
    Normal h{light.x, light.y, light.z + 1};
    const float hl = std::sqrt(h.x * h.x + h.y * h.y + h.z * h.z);
    const float shine = std::pow(std::max(0.0f, (n.x * h.x + n.y * h.y + n.z * h.z) / hl), 8 + gloss * 90);
    const float ambient = metal ? 0.3f : 0.42f;
    const float shade = metal ? ambient + 0.9f * std::pow(diffuse, 1.6f) : ambient + 0.62f * diffuse;
    const float highlight = shine * (0.15f + 0.85f * gloss);
    auto channel = [&](float v) { return std::min(1.0f, v * shade + highlight); };
    return {channel(base.r), channel(base.g), channel(base.b), 1};
}

// The ball's outline with a faint rim, and the soft shadow under it.
Colour Ball(Vec2 p, const Colour& surface)
{
    Colour c;
    c = PaintAlpha(c, Soft(Circle(p, {64, 68}, kRadius), 6) * 0.25f, Rgb(0x000000));
    const float d = Circle(p, kCentre, kRadius);
    return PaintAlpha(c, Coverage(d), surface);
}

float Degrees(float radians) { return radians * 180.0f / kPi; }

// How much of the detail covers the ball at normal n (x right, y down, z to the viewer), 0..1.
float DetailCover(Detail detail, const Normal& n)
{
    constexpr float aa = 1.2f;  // degrees of soft edge
    auto inside = [](float distanceDeg, float halfWidthDeg) {
        return std::clamp((halfWidthDeg - distanceDeg) / aa + 0.5f, 0.0f, 1.0f);
    };
    auto angleTo = [&n](float x, float y, float z) {
        const float len = std::sqrt(x * x + y * y + z * z);
        return Degrees(std::acos(std::clamp((n.x * x + n.y * y + n.z * z) / len, -1.0f, 1.0f)));
    };
    const float lat = Degrees(std::asin(std::clamp(-n.y, -1.0f, 1.0f)));
    const float lon = Degrees(std::atan2(n.x, n.z));
    float cover = 0;
    switch (detail) {
    case Detail::None: break;
    case Detail::Stripes:
        for (const float l : {-32.0f, 0.0f, 32.0f}) cover = std::max(cover, inside(std::abs(lat - l), 6));
        break;
    case Detail::Band: cover = inside(std::abs(lat), 13); break;
    case Detail::Meridians:
        for (const float m : {0.0f, 120.0f, -120.0f}) {
            float d = std::abs(lon - m);
            d = std::min(d, 360.0f - d);
            cover = std::max(cover, inside(d, 6) * inside(std::abs(lat), 88));
        }
        break;
    case Detail::Dots: {
        const float g = (1 + std::sqrt(5.0f)) / 2;
        const Normal corners[6] = {{0, 1, g}, {0, -1, g}, {1, g, 0}, {-1, g, 0}, {g, 0, 1}, {-g, 0, 1}};
        for (const Normal& k : corners)
            for (const float s : {1.0f, -1.0f})
                cover = std::max(cover, inside(angleTo(k.x * s, k.y * s, k.z * s), 8.6f));
        break;
    }
    case Detail::Face:
        for (const float x : {-0.17f, 0.17f}) cover = std::max(cover, inside(angleTo(x, -0.16f, 0.5f), 6.9f));
        for (int k = 0; k <= 12; ++k) {
            const float a = (-60.0f + 10.0f * static_cast<float>(k)) * kPi / 180.0f;
            cover = std::max(cover, inside(angleTo(0.24f * std::sin(a), 0.05f + 0.1f * std::cos(a), 0.5f), 3.4f));
        }
        break;
    }
    return cover;
}

Colour Plain(Vec2 p, const Finish& f)
{
    Normal n{0, 0, 1};
    const bool on = SphereNormal(p, n);
    Colour surface = on ? Lit(Rgb(f.rgb), n, f.gloss, f.metal) : Rgb(f.rgb);
    if (on && f.detail != Detail::None) {
        const Colour paint
            = f.detailGlows ? icongen::Shade(Rgb(f.detailRgb), 1.15f) : Lit(Rgb(f.detailRgb), n, 0.7f, false);
        surface = icongen::Mix(surface, paint, DetailCover(f.detail, n));
    }
    if (f.metal && on) {
        // A horizon band mirrored in the metal.
        const float band = std::clamp(1.0f - std::abs(n.y - 0.15f) * 6.0f, 0.0f, 1.0f);
        surface = icongen::Mix(surface, icongen::Shade(Rgb(f.rgb), 0.55f), band * 0.5f);
    }
    Colour c;
    if (f.glow) c = PaintAlpha(c, Soft(Circle(p, kCentre, kRadius), 11) * 0.8f, Rgb(f.glow | 0x202020));
    const Colour ball = Ball(p, surface);
    return icongen::Over(c, ball);
}

Colour Gem(Vec2 p)
{
    // Eight facets around a flat top, each lit by its own direction.
    const Vec2 d = p - kCentre;
    const float r = Length(d);
    const float edge = Polygon(p, [] {
        std::vector<Vec2> v;
        for (int k = 0; k < 8; ++k) {
            const float a = kPi / 8 + kPi / 4 * static_cast<float>(k);
            v.push_back({64 + 54 * std::cos(a), 64 + 54 * std::sin(a)});
        }
        return v;
    }());
    const Colour base = Rgb(0x4DD9FF);
    Colour face = base;
    if (r < 24) {
        face = icongen::Shade(base, 1.25f);
    } else {
        const float a = std::atan2(d.y, d.x);
        const int facet = static_cast<int>(std::floor((a + kPi) / (kPi / 4))) % 8;
        const float tone[8] = {0.75f, 0.95f, 1.15f, 1.05f, 0.85f, 0.7f, 0.6f, 0.65f};
        face = icongen::Shade(base, tone[facet]);
    }
    Colour c;
    c = PaintAlpha(c, Soft(edge - 2, 6) * 0.25f, Rgb(0x000000));
    c = Paint(c, edge, Rgb(0x1F8FB5));
    c = Paint(c, edge + 2, face);
    return PaintAlpha(c, Soft(Circle(p, {48, 44}, 5), 6), Rgb(0xFFFFFF));
}

Colour Patched(Vec2 p)
{
    Normal n{0, 0, 1};
    const bool on = SphereNormal(p, n);
    Colour surface = Rgb(0xFFFFFF);
    if (on) {
        // Dark patches where the faces of an icosahedron point at the viewer.
        const float g = (1 + std::sqrt(5.0f)) / 2;
        const Normal corners[6] = {{0, 1, g}, {0, -1, g}, {1, g, 0}, {-1, g, 0}, {g, 0, 1}, {-g, 0, 1}};
        bool patch = false;
        for (const Normal& k : corners) {
            const float len = std::sqrt(k.x * k.x + k.y * k.y + k.z * k.z);
            for (float s : {1.0f, -1.0f}) {
                const float dot = (n.x * k.x + n.y * k.y + n.z * k.z) * s / len;
                patch = patch || dot > 0.93f;
            }
        }
        surface = Lit(patch ? Rgb(0x1A1A1F) : Rgb(0xFFFFFF), n, 0.45f, false);
    }
    return Ball(p, surface);
}

Colour Beach(Vec2 p)
{
    Normal n{0, 0, 1};
    const bool on = SphereNormal(p, n);
    Colour surface = Rgb(0xFFFFFF);
    if (on) {
        // Six panels by longitude about an axis tipped towards the viewer, so
        // that they meet at a pole in sight; three of them coloured.
        const float tilt = 0.6f;
        const Normal t{n.x, n.y * std::cos(tilt) - n.z * std::sin(tilt), n.y * std::sin(tilt) + n.z * std::cos(tilt)};
        const float lon = std::atan2(t.x, t.z) + kPi;
        const int panel = static_cast<int>(std::floor(lon / (kPi / 3))) % 6;
        const unsigned colours[3] = {0xF2333A, 0xFFD926, 0x2680FF};
        const bool pole = std::abs(t.y) > 0.93f;
        const Colour base = panel % 2 == 0 || pole ? Rgb(0xFFFFFF) : Rgb(colours[(panel / 2) % 3]);
        surface = Lit(base, n, 0.8f, false);
    }
    return Ball(p, surface);
}

Colour Planet(Vec2 p)
{
    constexpr float planetRadius = 38;
    Normal n{0, 0, 1};
    const bool on = SphereNormal(p, n, planetRadius);
    const Colour ring = Rgb(0xF5E6B8);
    // The ring: an ellipse tilted across the planet, behind it at the top, in front at the bottom.
    const Vec2 q = Rotate(p, kCentre, -14);
    const float ex = (q.x - 64) / 60, ey = (q.y - 64) / 16;
    const float e = std::sqrt(ex * ex + ey * ey);
    const float ringCover = Coverage((std::abs(e - 0.86f) - 0.1f) * 16);
    Colour c;
    c = PaintAlpha(c, ringCover * (q.y < 64 ? 1.0f : 0.0f), ring);
    Colour surface = Rgb(0xF29447);
    if (on) {
        const float bands = 0.5f + 0.5f * std::sin(n.y * 9.0f);
        surface = Lit(icongen::Mix(Rgb(0xF29447), Rgb(0xD9682B), bands * 0.6f), n, 0.35f, false);
    }
    c = icongen::Over(c, PaintAlpha(Colour{}, Coverage(Circle(p, kCentre, planetRadius)), surface));
    return PaintAlpha(c, ringCover * (q.y >= 64 ? 1.0f : 0.0f), ring);
}

}  // namespace

void AddBallPictures(std::vector<SpriteSpec>& out)
{
    out.push_back({"ball_0", kSize, kSize, [](Vec2 p) { return Plain(p, {0xFFFFFF, 0.92f, false}); }});
    out.push_back({"ball_1", kSize, kSize, Gem});
    out.push_back({"ball_2", kSize, kSize, Patched});
    out.push_back({"ball_3", kSize, kSize, Beach});
    out.push_back({"ball_4", kSize, kSize, Planet});
    for (int k = 0; k < 16; ++k)
        out.push_back({"ball_" + std::to_string(5 + k), kSize, kSize, [k](Vec2 p) { return Plain(p, kFinishes[k]); }});
    // The skins button on the home screen: the white ball.
    out.push_back({"ball", kSize, kSize, [](Vec2 p) { return Plain(p, {0xFFFFFF, 0.92f, false}); }});
}

}  // namespace spritegen
