#include "engine/ui/font.h"

#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <stb_truetype.h>

#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/ui/utf8.h"

namespace engine {

namespace {

// The stand-in's proportions, in em.
constexpr float kFixedAdvance = 0.6f;
constexpr float kFixedAscent = 0.8f;
constexpr float kFixedDescent = -0.2f;
constexpr float kFixedGap = 0.15f;

// Font files are big-endian. The caller must have checked that at + 3 lies inside d.
uint32_t ReadU32(const std::vector<unsigned char>& d, size_t at)
{
    // Each byte is widened first, because a promoted int shifted by 24 could run into the sign
    // bit.
    return (uint32_t(d[at]) << 24) | (uint32_t(d[at + 1]) << 16) | (uint32_t(d[at + 2]) << 8) | uint32_t(d[at + 3]);
}
uint16_t ReadU16(const std::vector<unsigned char>& d, size_t at) { return uint16_t((d[at] << 8) | d[at + 1]); }

// stb_truetype trusts the file, so check the table directory before handing it over:
// every table must lie inside the data.
bool TablesInside(const std::vector<unsigned char>& data, size_t offset, std::string& why)
{
    if (offset + 12 > data.size()) {
        why = "too short";
        return false;
    }
    const uint32_t tag = ReadU32(data, offset);
    if (tag != 0x00010000 && tag != 0x74727565 /* true */ && tag != 0x4F54544F /* OTTO */) {
        why = "not a TrueType font";
        return false;
    }
    const size_t tables = ReadU16(data, offset + 4);
    // The directory is a 12-byte header plus 16 bytes per table: 10 tables need 172 bytes from
    // offset on.
    if (tables == 0 || offset + 12 + tables * 16 > data.size()) {
        why = "table directory cut short";
        return false;
    }
    for (size_t i = 0; i < tables; ++i) {
        const size_t entry = offset + 12 + i * 16;
        // Table positions count from the start of the file, even for a font inside a collection,
        // so offset is not added.
        const uint64_t at = ReadU32(data, entry + 8);
        const uint64_t length = ReadU32(data, entry + 12);
        // Both values are 64-bit here, so two large 32-bit numbers cannot wrap round to a small
        // sum and pass.
        if (at + length > data.size()) {
            why = "a table lies outside the file";
            return false;
        }
    }
    return true;
}

}  // namespace

// info keeps a raw pointer into data, so data must not change or go away while info is in use.
// Moving the unique_ptr that owns the Impl leaves both in place.
struct Font::Impl {
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
    int ascent = 0, descent = 0, lineGap = 0;
    float emScale = 0;  // font units -> em
    std::array<int, 128> asciiGlyph{};
    // Kept in font units, so one table serves every size once multiplied by Scale.
    std::array<int, 128> asciiAdvance{};
};

Font::Font(std::string name, std::unique_ptr<Impl> impl)
    : name_(std::move(name))
    , impl_(std::move(impl))
{
}

// Defined here because Impl is an incomplete type in the header and unique_ptr needs the full type
// to delete it.
Font::~Font() = default;

std::unique_ptr<Font> Font::FixedWidth(std::string name)
{
    // The constructor is private, so std::make_unique cannot reach it.
    return std::unique_ptr<Font>(new Font(std::move(name), nullptr));
}

// offset carries the state: once it is -1 the font is rejected, the remaining checks are skipped
// and why holds the reason for the log. A collection is loaded as its first font.
std::unique_ptr<Font> Font::FromData(std::vector<unsigned char> data, std::string name)
{
    auto impl = std::make_unique<Impl>();
    impl->data = std::move(data);
    const std::vector<unsigned char>& d = impl->data;
    std::string why;
    int offset = -1;
    if (d.size() >= 12 && ReadU32(d, 0) == 0x74746366 /* ttcf */) {
        // Byte 8 holds the number of fonts and bytes 12 to 15 the first font's offset, hence the
        // minimum of 16 bytes.
        if (d.size() >= 16 && ReadU32(d, 8) >= 1) offset = stbtt_GetFontOffsetForIndex(d.data(), 0);
        if (offset < 0) why = "empty font collection";
    } else {
        offset = 0;
    }
    if (offset >= 0 && !TablesInside(d, static_cast<size_t>(offset), why)) offset = -1;
    if (offset >= 0 && !stbtt_InitFont(&impl->info, d.data(), offset)) {
        why = "missing tables";
        offset = -1;
    }
    if (offset < 0) {
        Log::Error("Font '" + name + "': " + why + "; texts use fixed-width metrics");
        return FixedWidth(std::move(name));
    }
    stbtt_GetFontVMetrics(&impl->info, &impl->ascent, &impl->descent, &impl->lineGap);
    // This is 1 / units per em. In a font with 2048 units per em, an advance of 1024 is 0.5 em, or
    // 8 at size 16.
    impl->emScale = stbtt_ScaleForMappingEmToPixels(&impl->info, 1.0f);
    for (int c = 0; c < 128; ++c) {
        // A character the font lacks gives glyph 0, the missing-glyph shape, and so takes that
        // shape's advance.
        impl->asciiGlyph[c] = stbtt_FindGlyphIndex(&impl->info, c);
        int advance = 0, bearing = 0;
        stbtt_GetGlyphHMetrics(&impl->info, impl->asciiGlyph[c], &advance, &bearing);
        impl->asciiAdvance[c] = advance;
    }
    return std::unique_ptr<Font>(new Font(std::move(name), std::move(impl)));
}

std::unique_ptr<Font> Font::FromFile(const std::string& path)
{
    // Read whole, in one call: a character at a time takes milliseconds for a
    // font file, and the fonts are read while the first frame is being drawn.
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    std::vector<unsigned char> data;
    // The stream was opened at its end, so tellg is the file size; -1 stands for a failed open. An
    // empty file gives 0, skips the read and is rejected by FromData as too short.
    const std::streamoff size = in ? static_cast<std::streamoff>(in.tellg()) : -1;
    if (size > 0) {
        data.resize(static_cast<size_t>(size));
        in.seekg(0);
        in.read(reinterpret_cast<char*>(data.data()), size);
    }
    // A read that comes up short sets the stream's fail state, so a partly read file is refused
    // too.
    if (size < 0 || !in) {
        Log::Error("Font: cannot read " + path + "; texts use fixed-width metrics");
        return FixedWidth(std::filesystem::path(path).filename().string());
    }
    return FromData(std::move(data), std::filesystem::path(path).filename().string());
}

std::vector<std::string> Font::SearchFolders()
{
    std::vector<std::string> folders;
    if (const char* env = std::getenv("ZORBEL_FONT_DIR"); env && *env) folders.emplace_back(env);
    folders.push_back(Resources::AssetRoot() + "/Fonts");
    // Debian's folder for fonts-dejavu-core, then the usual places of other systems.
    for (const char* f : {"/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/TTF", "/usr/share/fonts/dejavu",
             "/usr/share/fonts/truetype", "/usr/local/share/fonts"})
        folders.emplace_back(f);
    return folders;
}

const Font& Font::Get(std::string_view family, bool bold)
{
    static std::map<std::string, std::unique_ptr<Font>, std::less<>> cache;
    const std::string file = std::string(family) + (bold ? "-Bold.ttf" : ".ttf");
    if (auto it = cache.find(file); it != cache.end()) return *it->second;
    std::unique_ptr<Font> font;
    for (const std::string& folder : SearchFolders()) {
        std::error_code ec;
        const std::string path = folder + "/" + file;
        if (std::filesystem::is_regular_file(path, ec)) {
            font = FromFile(path);
            break;
        }
    }
    if (!font) {
        Log::Warning("Font: " + file + " not found in the font folders; texts use fixed-width metrics");
        font = FixedWidth(file);
    }
    return *cache.emplace(file, std::move(font)).first->second;
}

bool Font::isFallback() const { return impl_ == nullptr; }

float Font::Scale(float size) const { return impl_ ? impl_->emScale * size : size; }

int Font::GlyphIndex(char32_t cp) const
{
    if (cp < 128) return impl_->asciiGlyph[cp];
    return stbtt_FindGlyphIndex(&impl_->info, static_cast<int>(cp));
}

float Font::Ascent(float size) const { return impl_ ? impl_->ascent * Scale(size) : kFixedAscent * size; }
float Font::Descent(float size) const { return impl_ ? impl_->descent * Scale(size) : kFixedDescent * size; }
float Font::LineGap(float size) const { return impl_ ? impl_->lineGap * Scale(size) : kFixedGap * size; }

float Font::Advance(char32_t cp, float size) const
{
    if (!impl_) return kFixedAdvance * size;
    if (cp < 128) return impl_->asciiAdvance[cp] * Scale(size);
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(&impl_->info, GlyphIndex(cp), &advance, &bearing);
    return advance * Scale(size);
}

float Font::Kerning(char32_t left, char32_t right, float size) const
{
    if (!impl_) return 0;
    return stbtt_GetGlyphKernAdvance(&impl_->info, GlyphIndex(left), GlyphIndex(right)) * Scale(size);
}

float Font::LineWidth(std::string_view text, float size) const
{
    float width = 0;
    char32_t previous = 0;
    for (size_t pos = 0; pos < text.size();) {
        const char32_t cp = NextCodePoint(text, pos);
        if (previous) width += Kerning(previous, cp, size);
        width += Advance(cp, size);
        previous = cp;
    }
    return width;
}

float Font::TextWidth(std::string_view text, float size) const
{
    float widest = 0;
    size_t start = 0;
    // The <= lets an empty text, or one ending in a newline, count its last empty line; start then
    // becomes size + 1 and the loop ends.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        widest = std::max(widest, LineWidth(text.substr(start, end - start), size));
        start = end + 1;
    }
    return widest;
}

std::vector<Font::Line> Font::BreakLines(std::string_view text, float size, float maxWidth) const
{
    std::vector<Line> lines;
    const auto emit = [&](size_t begin, size_t end) {
        lines.push_back({begin, end, LineWidth(text.substr(begin, end - begin), size)});
    };
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        if (maxWidth <= 0) {
            emit(start, end);
        } else {
            // Greedy wrap: the line grows word by word; a lone word too wide is cut between characters.
            size_t lineBegin = start;
            size_t pos = start;
            while (pos < end) {
                size_t wordEnd = text.find(' ', pos);
                if (wordEnd == std::string_view::npos || wordEnd > end) wordEnd = end;
                const float withWord = LineWidth(text.substr(lineBegin, wordEnd - lineBegin), size);
                if (withWord <= maxWidth || pos == lineBegin) {
                    if (withWord > maxWidth) {  // the word alone does not fit: cut it
                        size_t cut = pos;
                        for (size_t p = pos; p < wordEnd;) {
                            size_t next = p;
                            NextCodePoint(text, next);
                            if (cut > pos && LineWidth(text.substr(lineBegin, next - lineBegin), size) > maxWidth)
                                break;
                            cut = next;
                            p = next;
                        }
                        emit(lineBegin, cut);
                        lineBegin = pos = cut;
                        continue;
                    }
                    // Only pos steps over the space; lineBegin stays, so the space counts in the
                    // width if another word joins the line.
                    pos = wordEnd < end ? wordEnd + 1 : end;
                } else {
                    // The space at the break belongs to neither line. The word is not consumed:
                    // the next pass measures it again at the start of the new line.
                    emit(lineBegin, pos > lineBegin && text[pos - 1] == ' ' ? pos - 1 : pos);
                    lineBegin = pos;
                }
            }
            // An empty source line still gives one empty Line, but a cut that ended exactly at end
            // adds no empty line after it.
            if (lineBegin < end || lineBegin == start) emit(lineBegin, end);
        }
        start = end + 1;
    }
    return lines;
}

Font::GlyphBitmap Font::RasterizeGlyph(char32_t cp, float pixelSize) const
{
    GlyphBitmap glyph;
    glyph.advance = Advance(cp, pixelSize);
    if (!impl_) return glyph;
    int w = 0, h = 0, xoff = 0, yoff = 0;
    // A horizontal scale of 0 makes stb_truetype use the vertical one for both. The result is null
    // for a glyph without a shape, such as a space, which leaves only the advance.
    unsigned char* bitmap
        = stbtt_GetGlyphBitmap(&impl_->info, 0, Scale(pixelSize), GlyphIndex(cp), &w, &h, &xoff, &yoff);
    if (bitmap) {
        glyph.width = w;
        glyph.height = h;
        glyph.xOffset = xoff;
        glyph.yOffset = yoff;
        // Copied because the bitmap is stb_truetype's own allocation and is freed right after.
        glyph.pixels.assign(bitmap, bitmap + static_cast<size_t>(w) * h);
        stbtt_FreeBitmap(bitmap, nullptr);
    }
    return glyph;
}

}  // namespace engine
