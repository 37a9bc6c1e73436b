/*
 * Packs glyph bitmaps into one coverage picture and records where each one landed. Build works in
 * two passes: it first rasterizes and places every glyph, then allocates the pixels and copies the
 * bitmaps in, since the height is known only after the last row. Find then looks up the stored
 * placements.
 */
#include "engine/ui/font_atlas.h"

#include <algorithm>

namespace engine {

FontAtlas FontAtlas::Build(const Font& font, float pixelSize, const std::u32string& extra, int width)
{
    FontAtlas atlas;
    atlas.width_ = std::max(width, 16);
    atlas.pixelSize_ = pixelSize;
    std::u32string codePoints;
    for (char32_t c = 32; c < 127; ++c) codePoints.push_back(c);
    codePoints += extra;

    constexpr int kPadding = 1;  // keeps neighbours from bleeding into each other when filtered
    int penX = kPadding, penY = kPadding, rowHeight = 0;
    std::vector<std::pair<Glyph, Font::GlyphBitmap>> placed;
    for (char32_t cp : codePoints) {
        // A repeated code point in extra, or one already in the ASCII range, is packed once.
        if (atlas.glyphs_.count(cp)) continue;
        Font::GlyphBitmap bitmap = font.RasterizeGlyph(cp, pixelSize);
        const int w = std::min(bitmap.width, atlas.width_ - 2 * kPadding);
        // At width 512 a glyph 20 wide with penX at 492 needs 513, so it starts a new row below
        // the tallest glyph of this one.
        if (penX + w + kPadding > atlas.width_) {
            penX = kPadding;
            penY += rowHeight + kPadding;
            rowHeight = 0;
        }
        Glyph g;
        g.x = penX;
        g.y = penY;
        g.width = w;
        g.height = bitmap.height;
        g.xOffset = bitmap.xOffset;
        g.yOffset = bitmap.yOffset;
        g.advance = bitmap.advance;
        atlas.glyphs_.emplace(cp, g);
        penX += w + kPadding;
        rowHeight = std::max(rowHeight, bitmap.height);
        placed.emplace_back(g, std::move(bitmap));
    }
    atlas.height_ = penY + rowHeight + kPadding;
    atlas.pixels_.assign(static_cast<size_t>(atlas.width_) * atlas.height_, 0);
    // The source steps by bitmap.width but copies g.width, so a glyph wider than the atlas loses
    // its right edge without skewing its rows.
    for (const auto& [g, bitmap] : placed)
        for (int row = 0; row < g.height; ++row)
            std::copy_n(bitmap.pixels.begin() + static_cast<size_t>(row) * bitmap.width, g.width,
                atlas.pixels_.begin() + static_cast<size_t>(g.y + row) * atlas.width_ + g.x);
    return atlas;
}

const FontAtlas::Glyph* FontAtlas::Find(char32_t codePoint) const
{
    const auto it = glyphs_.find(codePoint);
    return it == glyphs_.end() ? nullptr : &it->second;
}

}  // namespace engine
