#pragma once
// Font metrics and glyph pictures from a TrueType file through stb_truetype.
// Headless runs and the renderer use the same font, so text widths, fitting
// and the marquee behave the same with and without a window.
//
// Sizes are em sizes in canvas units (a text's font size). The default family
// is DejaVu Sans (regular and bold files), looked up in the folders of
// SearchFolders(). A missing or broken file gives a fixed-width stand-in
// (0.6 em per character) and one log line, never a failure.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Font {
public:
    static constexpr std::string_view kDefaultFamily = "DejaVuSans";

    // A line of text: the byte range [begin, end) of the source (no newline in it) and its width.
    struct Line {
        size_t begin = 0;
        size_t end = 0;
        float width = 0;
    };
    // A glyph's coverage picture (one byte per pixel, rows top to bottom) and where it sits:
    // offsets from the pen position on the baseline, y down.
    struct GlyphBitmap {
        int width = 0;
        int height = 0;
        int xOffset = 0;
        int yOffset = 0;
        float advance = 0;
        std::vector<uint8_t> pixels;
    };

    static std::unique_ptr<Font> FromFile(const std::string& path);
    static std::unique_ptr<Font> FromData(std::vector<unsigned char> data, std::string name);
    static std::unique_ptr<Font> FixedWidth(std::string name);
    // The shared font of a family and weight, loaded on first use; lives for the whole run.
    static const Font& Get(std::string_view family = kDefaultFamily, bool bold = false);
    // Where family files are looked for, in order: $ZORBEL_FONT_DIR, the asset
    // folder's Fonts, then the system font folders.
    static std::vector<std::string> SearchFolders();

    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    bool isFallback() const;
    const std::string& name() const { return name_; }

    float Ascent(float size) const;
    float Descent(float size) const;  // below the baseline: negative
    float LineGap(float size) const;
    // Baseline to baseline.
    float LineHeight(float size) const { return Ascent(size) - Descent(size) + LineGap(size); }
    float Advance(char32_t codePoint, float size) const;
    float Kerning(char32_t left, char32_t right, float size) const;

    // Width of text without line breaks (advances and kerning).
    float LineWidth(std::string_view utf8, float size) const;
    // Width of the widest line; newlines split lines.
    float TextWidth(std::string_view utf8, float size) const;
    // Lines split at newlines and, when maxWidth is above 0, wrapped at spaces
    // to stay within it (a word wider than maxWidth is broken between characters).
    std::vector<Line> BreakLines(std::string_view utf8, float size, float maxWidth) const;

    GlyphBitmap RasterizeGlyph(char32_t codePoint, float pixelSize) const;

private:
    struct Impl;
    Font(std::string name, std::unique_ptr<Impl> impl);
    float Scale(float size) const;
    int GlyphIndex(char32_t codePoint) const;

    std::string name_;
    std::unique_ptr<Impl> impl_;  // null for the fixed-width stand-in
};

}  // namespace engine
