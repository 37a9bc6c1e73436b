// Surfaces the layouts stretch and tint: the disc, the rounded bar, the pill
// button, the dialog panel and its shadow, the skin cells and the selection
// border, the countdown ring, the light flash and the on/off switches.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "sprites.h"

namespace spritegen {
namespace {

const Colour kWhite = Rgb(0xFFFFFF);

// A white surface a shade darker towards the bottom, so tints keep some depth.
Colour Shaded(const Colour& under, float d, float y, float top, float bottom, float darkest = 0.9f)
{
    const float t = std::clamp((y - top) / std::max(1.0f, bottom - top), 0.0f, 1.0f);
    return Paint(under, d, icongen::Shade(kWhite, 1.0f - (1.0f - darkest) * t));
}

// A capsule filling a w x h picture.
float Capsule(Vec2 p, float w, float h) { return RoundedBox(p, {w / 2, h / 2}, {w / 2 - 1, h / 2 - 1}, h / 2); }

// The pill button: a lighter face over a darker lip at the bottom.
Colour Pill(Vec2 p)
{
    constexpr float w = 400, h = 100;
    const float whole = Capsule(p, w, h);
    const float face = RoundedBox(p, {w / 2, h / 2 - 3}, {w / 2 - 1, h / 2 - 4}, h / 2 - 4);
    Colour c;
    c = Paint(c, whole, icongen::Shade(kWhite, 0.78f));
    c = Shaded(c, face, p.y, 0, h, 0.94f);
    // A soft light band across the top.
    const float shine = RoundedBox(p, {w / 2, 18}, {w / 2 - 40, 7}, 7);
    return PaintAlpha(c, Soft(shine, 6) * 0.22f, kWhite);
}

// The dialog panel, radius 28 once sliced, with a faint lip along its bottom edge.
Colour Panel(Vec2 p)
{
    Colour c = Paint(Colour{}, RoundedBox(p, {64, 64}, {63.5f, 63.5f}, 28), icongen::Shade(kWhite, 0.9f));
    return Paint(c, RoundedBox(p, {64, 62.5f}, {63.5f, 62}, 28), kWhite);
}

// The panel's shadow: the same shape, blurred over the outer 16 pixels.
Colour PanelShadow(Vec2 p) { return PaintAlpha(Colour{}, Soft(RoundedBox(p, {64, 64}, {48, 48}, 28), 16), kWhite); }

Colour Cell(Vec2 p)
{
    const float d = RoundedBox(p, {64, 64}, {63, 63}, 22);
    Colour c = Paint(Colour{}, d, icongen::Shade(kWhite, 0.9f));
    return Paint(c, RoundedBox(p, {64, 62}, {63, 61}, 22), kWhite);
}

Colour CellBorder(Vec2 p)
{
    const float d = Outline(RoundedBox(p, {64, 64}, {62, 62}, 24), 7);
    return Paint(Colour{}, d, Rgb(0xFFB020));
}

Colour Ring(Vec2 p)
{
    const Vec2 c{128, 128};
    Colour out = Paint(Colour{}, Outline(Circle(p, c, 124), 22), icongen::Shade(kWhite, 0.86f));
    return Paint(out, Outline(Circle(p, c, 122), 18), kWhite);
}

// Rays of light turning about the middle, fading out towards the edge.
Colour Flash(Vec2 p)
{
    const Vec2 d = p - Vec2{128, 128};
    const float r = Length(d) / 128.0f;
    if (r >= 1) return {};
    const float angle = std::atan2(d.y, d.x);
    const float rays = 0.5f + 0.5f * std::cos(angle * 12.0f);
    const float sharp = std::clamp((rays - 0.35f) * 3.0f, 0.0f, 1.0f);
    const float fade = 1.0f - r;
    const float core = std::clamp(1.0f - r * 1.8f, 0.0f, 1.0f);
    return PaintAlpha(Colour{}, std::min(1.0f, sharp * fade * 1.1f + core * 0.9f), kWhite);
}

Colour Switch(Vec2 p, bool on)
{
    constexpr float w = 150 * 2, h = 76 * 2;
    const Colour track = on ? Rgb(0x34C759) : Rgb(0xC9CCD6);
    Colour c = Paint(Colour{}, Capsule(p, w, h), icongen::Shade(track, 0.85f));
    c = Paint(c, RoundedBox(p, {w / 2, h / 2 - 2}, {w / 2 - 4, h / 2 - 6}, h / 2 - 6), track);
    const Vec2 knob{on ? w - h / 2 : h / 2, h / 2};
    c = PaintAlpha(c, Soft(Circle(p, knob + Vec2{0, 4}, h / 2 - 14), 6) * 0.3f, Rgb(0x000000));
    return Paint(c, Circle(p, knob, h / 2 - 12), kWhite);
}

}  // namespace

void AddSurfaces(std::vector<SpriteSpec>& out)
{
    out.push_back({"circle", 128, 128, [](Vec2 p) { return Shaded(Colour{}, Circle(p, {64, 64}, 63), p.y, 0, 128); }});
    // Stretchable ones carry a border: a bar, a pill or a panel of any size keeps round ends.
    out.push_back({"rounded", 64, 64, [](Vec2 p) { return Paint(Colour{}, Circle(p, {32, 32}, 31.5f), kWhite); }, 32});
    out.push_back({"pill", 400, 100, Pill, 50});
    out.push_back({"panel", 128, 128, Panel, 40});
    out.push_back({"panel_shadow", 128, 128, PanelShadow, 60});
    out.push_back({"cell", 128, 128, Cell});
    out.push_back({"cell_border", 128, 128, CellBorder});
    out.push_back({"ring", 256, 256, Ring});
    out.push_back({"flash", 256, 256, Flash});
    out.push_back({"switch_on", 300, 152, [](Vec2 p) { return Switch(p, true); }});
    out.push_back({"switch_off", 300, 152, [](Vec2 p) { return Switch(p, false); }});
}

}  // namespace spritegen
