// The icons: gold coin and key, the chest, and the white glyphs the layouts
// tint (gear, play, film, lock, check, close, warning, finger, the settings
// pictures). White glyphs carry a faint drop shadow so that they read on the
// pale sky as well as on coloured buttons.
#include <algorithm>
#include <cmath>

#include "sprites.h"

namespace spritegen {
namespace {

// The shapes below use absolute coordinates on this 128 by 128 canvas, with y growing downwards,
// so kMiddle and their numbers depend on this size.
constexpr int kIcon = 128;
const Vec2 kMiddle{64, 64};
const Colour kWhite = Rgb(0xFFFFFF);
const Colour kGold = Rgb(0xFFC93C);
const Colour kGoldLight = Rgb(0xFFE07A);
const Colour kGoldDark = Rgb(0xD99A1E);
const Colour kGoldEdge = Rgb(0xB97A0C);
const Colour kInk = Rgb(0x2B2D42);

// A white glyph over its own soft shadow, a little below it.
template <class Shape>
SpriteSpec Glyph(const char* name, Shape shape)
{
    // The shape is captured by value because the returned spec calls it after Glyph has ended.
    return {name, kIcon, kIcon, [shape](Vec2 p) {
                Colour c;
                // Sampling the shape at a point 3 higher moves its picture 3 down. Distances are
                // negative inside a shape, so subtracting 1 also grows the shadow slightly.
                c = PaintAlpha(c, Soft(shape(p - Vec2{0, 3}) - 1, 5) * 0.22f, Rgb(0x000000));
                return Paint(c, shape(p), kWhite);
            }};
}

// Top-to-bottom gold, light at the top.
Colour GoldAt(float y, float top, float bottom)
{
    // For a range of 16 to 112, y = 64 gives an even mix. The lower bound of 1 avoids dividing by
    // zero when top and bottom coincide.
    return icongen::Mix(kGoldLight, kGold, (y - top) / std::max(1.0f, bottom - top));
}

Colour Coin(Vec2 p)
{
    Colour c;
    c = PaintAlpha(c, Soft(Circle(p, {64, 67}, 58), 4) * 0.25f, Rgb(0x7A4A00));
    // The discs go from largest to smallest, each leaving a rim of the one before: 59 to 55 shows
    // 4 pixels of edge, 55 to 48 shows 7 of dark gold.
    c = Paint(c, Circle(p, kMiddle, 59), kGoldEdge);
    c = Paint(c, Circle(p, kMiddle, 55), kGoldDark);
    c = Paint(c, Circle(p, kMiddle, 48), GoldAt(p.y, 16, 112));
    c = Paint(c, Outline(Circle(p, kMiddle, 40), 4), Rgb(0xE9A92A));
    // The darker star is slightly larger and 2 lower, so it shows as a shaded lower edge once the
    // light one covers it.
    c = Paint(c, Star(p, {64, 66}, 24, 11, 5), Rgb(0xEFA726));
    c = Paint(c, Star(p, {64, 64}, 22, 10, 5), Rgb(0xFFD24F));
    // The shine: a crescent along the upper left of the face, and a glint.
    const float crescent = Subtract(Circle(p, kMiddle, 46), Circle(p, {70, 70}, 46));
    // Cutting away an equal disc moved 6 right and 6 down leaves a sliver that is thickest at the
    // upper left.
    c = PaintAlpha(c, Coverage(crescent) * 0.55f, kWhite);
    c = PaintAlpha(c, Soft(Circle(p, {40, 38}, 4), 5) * 0.9f, kWhite);
    return c;
}

float KeyShape(Vec2 p)
{
    float d = Circle(p, {64, 36}, 27);
    // The hole is cut before the shaft joins, so the shaft, starting at y 44, closes the bottom of
    // the hole, which reaches y 47.
    d = Subtract(d, Circle(p, {64, 36}, 11));
    d = Union(d, RoundedBox(p, {64, 80}, {9, 36}, 4));
    d = Union(d, RoundedBox(p, {80, 92}, {14, 6}, 2));
    d = Union(d, RoundedBox(p, {78, 108}, {12, 6}, 2));
    return d;
}

Colour Key(Vec2 p)
{
    const float d = KeyShape(p);
    Colour c;
    c = PaintAlpha(c, Soft(KeyShape(p - Vec2{0, 3}), 4) * 0.25f, Rgb(0x7A4A00));
    c = Paint(c, d, kGoldEdge);
    // Adding 4 to the distance shrinks the shape by 4 pixels all round, leaving the edge colour as
    // a border.
    c = Paint(c, d + 4, GoldAt(p.y, 10, 118));
    // A highlight down the left of the bow and the shaft.
    const float shine = Union(Outline(Circle(p, {64, 36}, 20), 4), RoundedBox(p, {60, 80}, {2, 28}, 2));
    // The second term is negative left of x = 64, so only the left half of the shine survives.
    const float leftSide = Intersect(shine, p.x - 64);
    c = PaintAlpha(c, Coverage(leftSide) * 0.6f, kWhite);
    return c;
}

Colour Chest(Vec2 p)
{
    const Colour woodDark = Rgb(0x5E3514);
    const Colour wood = Rgb(0xA8652C);
    const Colour woodLid = Rgb(0xC27A3A);
    const Colour trim = Rgb(0xFFC93C);
    const Colour trimEdge = Rgb(0xC4870F);
    const float body = RoundedBox(p, {64, 90}, {54, 28}, 8);
    const float lid = RoundedBox(p, {64, 50}, {57, 24}, 18);
    // The rounded lid box reaches y 74; cutting it at 68 gives a flat lower edge that still
    // overlaps the body, whose top is at 62.
    const float lidFlat = Intersect(lid, p.y - 68);
    const float whole = Union(body, lidFlat);
    Colour c;
    // Ground shadow.
    c = PaintAlpha(c, Soft(RoundedBox(p, {64, 118}, {52, 5}, 5), 6) * 0.3f, Rgb(0x000000));
    c = Paint(c, whole, woodDark);
    c = Paint(c, body + 4, icongen::Mix(wood, icongen::Shade(wood, 0.8f), (p.y - 62) / 56));
    c = Paint(c, lidFlat + 4, icongen::Mix(icongen::Shade(woodLid, 1.15f), woodLid, (p.y - 26) / 42));
    // Planks on the body.
    c = PaintAlpha(c, Coverage(Intersect(body + 4, std::abs(p.y - 94) - 1.2f)) * 0.5f, woodDark);
    // Gold bands: down both sides, and along the lid's edge.
    for (float x : {26.0f, 102.0f}) {
        // The bands cover x 19 to 33 and 95 to 109. The gold on top is inset 2 further in both
        // terms, which leaves a darker line around it.
        const float band = Intersect(whole + 4, std::abs(p.x - x) - 7);
        c = Paint(c, band, trimEdge);
        c = Paint(c, Intersect(whole + 6, std::abs(p.x - x) - 5), trim);
    }
    // This band covers y 63 to 73, across the seam between lid and body, and is painted after the
    // side bands so that it crosses over them.
    const float edge = Intersect(whole, std::abs(p.y - 68) - 5);
    c = Paint(c, edge, trimEdge);
    c = Paint(c, Intersect(whole + 2, std::abs(p.y - 68) - 3), trim);
    // The lock plate with its keyhole.
    c = Paint(c, RoundedBox(p, {64, 74}, {12, 15}, 4), trimEdge);
    c = Paint(c, RoundedBox(p, {64, 74}, {9, 12}, 3), trim);
    c = Paint(c, Union(Circle(p, {64, 71}, 3.5f), RoundedBox(p, {64, 78}, {1.6f, 5}, 1)), woodDark);
    // Shine on the lid.
    c = PaintAlpha(c, Coverage(RoundedBox(p, {64, 36}, {34, 3}, 3)) * 0.35f, kWhite);
    return c;
}

float Gear(Vec2 p)
{
    float d = Circle(p, kMiddle, 38);
    for (int k = 0; k < 8; ++k) {
        // The point is turned instead of the tooth, so one box at the top serves all eight
        // positions, 45 degrees apart. The tooth reaches down to y 34, well into the disc that
        // begins at y 26, so no gap opens between them.
        const Vec2 q = Rotate(p, kMiddle, 45.0f * static_cast<float>(k));
        d = Union(d, RoundedBox(q, {64, 20}, {11, 14}, 4));
    }
    return Subtract(d, Circle(p, kMiddle, 16));
}

// Subtracting 7 grows the triangle outwards and rounds its corners, so the drawn shape is larger
// than these points.
float Play(Vec2 p) { return Polygon(p, {{46, 34}, {96, 64}, {46, 94}}) - 7; }

float Film(Vec2 p)
{
    float d = RoundedBox(p, kMiddle, {54, 40}, 10);
    for (int k = 0; k < 5; ++k) {
        // The holes sit at x 24, 44, 64, 84 and 104, symmetric about the middle.
        const float x = 24.0f + 20.0f * static_cast<float>(k);
        d = Subtract(d, RoundedBox(p, {x, 33}, {5, 4.5f}, 2));
        d = Subtract(d, RoundedBox(p, {x, 95}, {5, 4.5f}, 2));
    }
    return Subtract(d, Polygon(p, {{55, 50}, {80, 64}, {55, 78}}) - 2);
}

float Lock(Vec2 p)
{
    // Each corner radius equals its box's half width, so both tops are half circles and the
    // shackle is 11 thick.
    const float arch = Subtract(RoundedBox(p, {64, 50}, {28, 32}, 28), RoundedBox(p, {64, 50}, {17, 21}, 17));
    // The legs are cut at y 66, inside the body that starts at y 56, so the joint is hidden.
    float d = Union(Intersect(arch, p.y - 66), RoundedBox(p, {64, 86}, {40, 30}, 10));
    return Subtract(d, Union(Circle(p, {64, 80}, 8), RoundedBox(p, {64, 92}, {3.5f, 10}, 2)));
}

// Both strokes share the end (54, 90) and the same radius, which makes the corner round and
// seamless.
float Check(Vec2 p) { return Union(Capsule(p, {30, 66}, {54, 90}, 10), Capsule(p, {54, 90}, {98, 40}, 10)); }

float Close(Vec2 p) { return Union(Capsule(p, {36, 36}, {92, 92}, 10), Capsule(p, {92, 36}, {36, 92}, 10)); }

float Music(Vec2 p)
{
    float d = Circle(p, {42, 94}, 15);
    d = Union(d, Circle(p, {94, 82}, 15));
    // The stems end flush with the right sides of the note heads, at x 57 and 109, and the beam
    // runs from the first stem's left edge to the second's right edge.
    d = Union(d, RoundedBox(p, {53, 60}, {4, 34}, 2));
    d = Union(d, RoundedBox(p, {105, 48}, {4, 34}, 2));
    return Union(d, Polygon(p, {{49, 26}, {109, 12}, {109, 30}, {49, 44}}));
}

float Sound(Vec2 p)
{
    float d = RoundedBox(p, {32, 64}, {12, 16}, 3);
    d = Union(d, Polygon(p, {{40, 48}, {68, 24}, {68, 104}, {40, 80}}));
    // The wedge opens to the right at 45 degrees up and down, and keeps only the arcs of the two
    // rings that face away from the speaker.
    const float wedge = Polygon(p, {{70, 64}, {128, 6}, {128, 122}});
    d = Union(d, Intersect(Outline(Circle(p, {68, 64}, 24), 8), wedge));
    d = Union(d, Intersect(Outline(Circle(p, {68, 64}, 44), 8), wedge));
    return d;
}

float Vibration(Vec2 p)
{
    float d = Subtract(RoundedBox(p, kMiddle, {22, 40}, 8), RoundedBox(p, {64, 62}, {14, 28}, 3));
    d = Union(d, Circle(p, {64, 97}, 3));
    for (float side : {-1.0f, 1.0f}) {
        // The sign mirrors the zigzag: the right one swings between x 100 and 106, the left one
        // between 28 and 22.
        const float x = 64 + side * 36;
        const float s = side * 6;
        d = Union(d, Capsule(p, {x, 40}, {x + s, 52}, 3.5f));
        d = Union(d, Capsule(p, {x + s, 52}, {x, 64}, 3.5f));
        d = Union(d, Capsule(p, {x, 64}, {x + s, 76}, 3.5f));
        d = Union(d, Capsule(p, {x + s, 76}, {x, 88}, 3.5f));
    }
    return d;
}

// A pointing hand, the index finger up: white with a dark edge, so it reads on any sky.
float Hand(Vec2 p)
{
    float d = Capsule(p, {54, 20}, {54, 70}, 11);
    d = Union(d, RoundedBox(p, {68, 92}, {29, 26}, 15));
    // The three folded fingers start lower and get thinner towards the right, and their lower ends
    // sink into the palm box, which begins at y 66.
    d = Union(d, Capsule(p, {67, 62}, {67, 78}, 9.5f));
    d = Union(d, Capsule(p, {81, 66}, {81, 80}, 9));
    d = Union(d, Capsule(p, {93, 72}, {93, 84}, 8));
    d = Union(d, Capsule(p, {44, 94}, {28, 76}, 9.5f));
    return d;
}

Colour Finger(Vec2 p)
{
    const float d = Hand(p);
    Colour c;
    c = PaintAlpha(c, Soft(Hand(p - Vec2{0, 4}), 6) * 0.3f, Rgb(0x000000));
    c = Paint(c, d, Rgb(0x2B2D42, 0.9f));
    // The white hand is inset by 5, so the dark layer beneath remains visible as an outline.
    c = Paint(c, d + 5, icongen::Mix(kWhite, Rgb(0xE3E6EE), (p.y - 20) / 100));
    // The nail of the pointing finger.
    c = Paint(c, RoundedBox(p, {54, 22}, {5, 5}, 4), Rgb(0xE8EAF1));
    return c;
}

// A rounded warning triangle with a dark mark; the layout tints it red.
Colour Warning(Vec2 p)
{
    const float triangle = Polygon(p, {{64, 22}, {110, 102}, {18, 102}}) - 8;
    Colour c;
    // The shadow repeats the triangle's points and its growth of 8, so a change to one must be
    // made to the other.
    c = PaintAlpha(c, Soft(Polygon(p - Vec2{0, 3}, {{64, 22}, {110, 102}, {18, 102}}) - 8, 5) * 0.25f, Rgb(0x000000));
    c = Paint(c, triangle, kWhite);
    const float mark = Union(Capsule(p, {64, 50}, {64, 76}, 7), Circle(p, {64, 92}, 7));
    return Paint(c, mark, Rgb(0x241014));
}

}  // namespace

// Shapes that return only a distance go through Glyph, which adds the white fill and shadow;
// pictures with colours of their own are registered directly and paint their own shadow.
void AddIcons(std::vector<SpriteSpec>& out)
{
    out.push_back({"icon_coin", kIcon, kIcon, Coin});
    out.push_back({"icon_key", kIcon, kIcon, Key});
    out.push_back({"chest", kIcon, kIcon, Chest});
    out.push_back(Glyph("gear", Gear));
    out.push_back(Glyph("play", Play));
    out.push_back(Glyph("film", Film));
    out.push_back(Glyph("lock", Lock));
    out.push_back(Glyph("check", Check));
    out.push_back(Glyph("close", Close));
    out.push_back(Glyph("music", Music));
    out.push_back(Glyph("sound", Sound));
    out.push_back(Glyph("vibration", Vibration));
    out.push_back({"finger", kIcon, kIcon, Finger});
    out.push_back({"warning", kIcon, kIcon, Warning});
}

}  // namespace spritegen
