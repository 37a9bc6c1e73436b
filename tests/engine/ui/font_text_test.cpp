/*
 * Checks how text is measured, broken into lines, decoded and turned into pixels, from single
 * fonts up to labels and a glyph atlas. The font tests compare widths with one another rather than
 * with fixed numbers, so they hold for whichever real font is installed. Tests that expect a
 * failure open a log capture first and then count what the load wrote. The label tests use the
 * canvas from the shared fixture, while the atlas test needs just a font.
 */
#include <fstream>

#include "engine/core/log.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/font.h"
#include "engine/ui/font_atlas.h"
#include "engine/ui/text.h"
#include "engine/ui/utf8.h"
#include "ui_fixture.h"

using engine::Font;

namespace {

class FontMetrics : public uitest::UITest {};

// The comparisons between regular and bold further down mean something only if both are real
// fonts, since the fallback measures by a fixed width.
TEST_F(FontMetrics, TheDefaultFontsAreTheRealOnes)
{
    EXPECT_FALSE(Font::Get().isFallback());
    EXPECT_FALSE(Font::Get(Font::kDefaultFamily, true).isFallback());
}

TEST_F(FontMetrics, WidthsComeFromTheGlyphs)
{
    const Font& regular = Font::Get();
    const Font& bold = Font::Get(Font::kDefaultFamily, true);
    EXPECT_EQ(regular.TextWidth("", 40), 0);
    EXPECT_LT(regular.TextWidth("Level 12", 40), regular.TextWidth("Level 123", 40));
    EXPECT_LT(regular.TextWidth("Level 12", 40), bold.TextWidth("Level 12", 40));
    EXPECT_LT(regular.TextWidth("iiii", 40), regular.TextWidth("WWWW", 40));  // proportional, not fixed width
    EXPECT_NEAR(regular.TextWidth("Level 12", 80), 2 * regular.TextWidth("Level 12", 40), 1e-3f);
    // The width of several lines is that of the widest one, here "abcd".
    EXPECT_NEAR(regular.TextWidth("ab\nabcd\nabc", 30), regular.TextWidth("abcd", 30), 1e-4f);
    EXPECT_GT(regular.LineHeight(40), 40);
    // If the two-byte letter were dropped, about seven eighths of the width would be left, below
    // the 0.9 limit.
    EXPECT_GT(regular.TextWidth("Français", 30), regular.TextWidth("Francais", 30) * 0.9f);
}

TEST_F(FontMetrics, LongTextWrapsAtSpaces)
{
    const Font& f = Font::Get();
    const float word = f.TextWidth("coins", 20);
    // Two and a half words leave room for two words and a space but not for a third word.
    const auto lines = f.BreakLines("coins coins coins", 20, word * 2.5f);
    ASSERT_EQ(lines.size(), 2u);
    // The range covers 11 bytes, so the space at the break belongs to neither line's visible text.
    EXPECT_EQ(lines[0].end - lines[0].begin, std::string_view("coins coins").size());
    EXPECT_EQ(f.BreakLines("abcdefghij", 20, f.TextWidth("abcd", 20)).size(), 3u);  // a lone long word is cut
    // A width of 0 turns wrapping off, leaving the newline as the one break.
    EXPECT_EQ(f.BreakLines("one\ntwo", 20, 0).size(), 2u);
}

TEST_F(FontMetrics, MissingOrBrokenFilesFallBackToFixedWidth)
{
    engine::LogCapture log;
    const auto missing = Font::FromFile("no-such-font.ttf");
    EXPECT_TRUE(missing->isFallback());
    // The fallback gives each character 0.6 of the font size: 3 x 0.6 x 10 = 18.
    EXPECT_NEAR(missing->TextWidth("abc", 10), 18, 1e-4f);

    const auto garbage = Font::FromData(std::vector<unsigned char>(64, 0xAB), "garbage.ttf");
    EXPECT_TRUE(garbage->isFallback());

    // A real file cut short: its tables point past the end.
    std::vector<unsigned char> head;
    for (const std::string& folder : Font::SearchFolders()) {
        std::ifstream in(folder + "/DejaVuSans.ttf", std::ios::binary);
        if (!in) continue;
        // The buffer grows only once a file has opened, so the size check after the loop fails if
        // no search folder has the font.
        head.resize(2000);
        in.read(reinterpret_cast<char*>(head.data()), static_cast<std::streamsize>(head.size()));
        break;
    }
    ASSERT_EQ(head.size(), 2000u);
    EXPECT_TRUE(Font::FromData(head, "cut.ttf")->isFallback());
    // One error each for the missing, the garbage and the cut file.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 3);
}

TEST_F(FontMetrics, AnUnknownFamilyIsLoggedOnceAndMeasuresFixedWidth)
{
    engine::LogCapture log;
    const Font& f = Font::Get("NoSuchFamily");
    EXPECT_TRUE(f.isFallback());
    // The same object comes back the second time, so the failed load is not repeated and the
    // warning count stays at 1.
    EXPECT_EQ(&Font::Get("NoSuchFamily"), &f);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "NoSuchFamily.ttf"), 1);
    EXPECT_NEAR(f.TextWidth("abcd", 10), f.TextWidth("WWii", 10), 1e-5f);
}

TEST_F(FontMetrics, BrokenUtf8MeasuresAsReplacementMarks)
{
    const std::string broken = "a\xC3";
    // Decoding starts at the lone lead byte, whose second byte is missing. It must still move on
    // by one, or a loop over the text would not end.
    size_t pos = 1;
    EXPECT_EQ(engine::NextCodePoint(broken, pos), engine::kReplacementCharacter);
    EXPECT_EQ(pos, 2u);
    EXPECT_GT(Font::Get().TextWidth(broken, 20), Font::Get().TextWidth("a", 20));
    pos = 0;
    // The bytes C3 A9 carry the bits 3 and 0x29: 3 x 64 + 41 = 233, which is E9.
    EXPECT_EQ(engine::NextCodePoint("\xC3\xA9", pos), U'\u00E9');
}

TEST_F(FontMetrics, GlyphsRasteriseForTheRenderer)
{
    const Font::GlyphBitmap a = Font::Get().RasterizeGlyph(U'A', 32);
    EXPECT_GT(a.width, 10);
    EXPECT_GT(a.height, 10);
    EXPECT_LT(a.yOffset, 0);  // above the baseline
    int inked = 0;
    // Counts pixels that are more than half covered, so an empty or very faint bitmap fails.
    for (uint8_t p : a.pixels) inked += p > 128 ? 1 : 0;
    EXPECT_GT(inked, 20);
    EXPECT_EQ(Font::Get().RasterizeGlyph(U' ', 32).pixels.size(), 0u);
}

class Labels : public uitest::UITest {};

TEST_F(Labels, PreferredSizesComeFromTheFont)
{
    engine::GameObject* o = engine::GameObject::Create("coin", canvasObject);
    auto* label = o->AddComponent<engine::Text>();
    label->SetFontSize(40);
    EXPECT_EQ(label->preferredWidth(), 0);
    EXPECT_EQ(label->preferredHeight(), 0);
    label->SetText("1234");
    EXPECT_NEAR(label->preferredWidth(), Font::Get().TextWidth("1234", 40), 1e-4f);
    const float regular = label->preferredWidth();
    label->SetFontStyle(engine::FontStyle::Bold);
    EXPECT_GT(label->preferredWidth(), regular);
    label->SetHorizontalOverflow(engine::HorizontalWrapMode::Overflow);
    label->SetText("1\n2");
    // The style is still bold from above, so the line height must come from the bold font.
    EXPECT_NEAR(label->preferredHeight(), 2 * Font::Get(Font::kDefaultFamily, true).LineHeight(40), 1e-3f);
}

TEST_F(Labels, AFittedLabelTakesItsTextWidthAtOnce)
{
    engine::GameObject* o = engine::GameObject::Create("txt", canvasObject);
    auto* label = o->AddComponent<engine::Text>();
    auto* fitter = o->AddComponent<engine::ContentSizeFitter>();
    fitter->SetHorizontalFit(engine::FitMode::PreferredSize);
    label->SetFontSize(30);
    // No frame is run between setting the text and reading the rectangle, so the fitter has to
    // resize within the call.
    label->SetText("A short line");
    const float shortWidth = engine::RectTransform::Of(o)->rect().width;
    EXPECT_NEAR(shortWidth, label->preferredWidth(), 1e-3f);
    label->SetText("A much longer line of text");
    EXPECT_GT(engine::RectTransform::Of(o)->rect().width, shortWidth);
}

}  // namespace

namespace {

TEST(FontAtlasBuild, HoldsEveryPrintableGlyphWithItsInk)
{
    const engine::FontAtlas atlas = engine::FontAtlas::Build(Font::Get(), 24, U"\u00E9", 256);
    EXPECT_EQ(atlas.width(), 256);
    // Printable ASCII runs from 32 to 126, which is 95 characters, and the extra string adds one.
    EXPECT_EQ(atlas.GlyphCount(), 95 + 1);
    const engine::FontAtlas::Glyph* a = atlas.Find(U'A');
    ASSERT_NE(a, nullptr);
    ASSERT_NE(atlas.Find(U'\u00E9'), nullptr);
    EXPECT_EQ(atlas.Find(U'\u4E2D'), nullptr);
    int inked = 0;
    // Walks the glyph's own box in the atlas. Rows are stored one after another, so a pixel's
    // index is y x atlas width + x.
    for (int y = a->y; y < a->y + a->height; ++y)
        for (int x = a->x; x < a->x + a->width; ++x) inked += atlas.pixels()[y * atlas.width() + x] > 128 ? 1 : 0;
    EXPECT_GT(inked, 10);
    EXPECT_LE(a->y + a->height, atlas.height());
}

}  // namespace
