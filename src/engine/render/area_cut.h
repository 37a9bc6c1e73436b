#pragma once
// Cutting an opaque panel's rectangle out of what is drawn before it: a software
// rasteriser pays for every pixel it is given, also the ones a later opaque panel
// paints over, so the renderer hands it only the parts that stay seen.
namespace engine {

// An upright rectangle by its edges (left < right, bottom < top for one with area).
struct Edges {
    float left = 0, bottom = 0, right = 0, top = 0;
    bool operator==(const Edges&) const = default;
};

// The parts of `area` outside `hole`, written to `out`: the whole of `area` when
// the two do not overlap (returns 1), nothing when the hole covers it (returns 0),
// else up to four rectangles (the strips below and above the hole, then those to
// its left and right) that tile the rest. The outer edges are `area`'s own values,
// the inner ones `hole`'s, so that shared edges rasterise without gaps or overlap.
int CutOut(const Edges& area, const Edges& hole, Edges out[4]);

}  // namespace engine
