#pragma once
// One picture holding the glyphs of a font at one pixel size, for the
// renderer: coverage bytes (one per pixel, rows top to bottom) and where each
// glyph sits in it. Glyphs are packed in rows (a simple shelf packer); the
// atlas grows in height as needed, its width is fixed.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/ui/font.h"

namespace engine {

class FontAtlas {
public:
    struct Glyph {
        int x = 0, y = 0, width = 0, height = 0;  // in the atlas, pixels
        int xOffset = 0, yOffset = 0;  // from the pen on the baseline, y down
        float advance = 0;
    };

    // Printable ASCII plus the given extra code points. Glyphs that the font lacks use its missing-glyph picture.
    static FontAtlas Build(const Font& font, float pixelSize, const std::u32string& extra = {}, int width = 512);

    int width() const { return width_; }
    int height() const { return height_; }
    float pixelSize() const { return pixelSize_; }
    const std::vector<uint8_t>& pixels() const { return pixels_; }
    // The glyph of a code point; null when the atlas does not hold it.
    const Glyph* Find(char32_t codePoint) const;
    int GlyphCount() const { return static_cast<int>(glyphs_.size()); }

private:
    int width_ = 0;
    int height_ = 0;
    float pixelSize_ = 0;
    std::vector<uint8_t> pixels_;
    std::unordered_map<char32_t, Glyph> glyphs_;
};

}  // namespace engine
