/*
 * Measures a label, breaks it into lines and finds its best-fit size. Setters that affect layout
 * store their value and call Relayout, which marks the best-fit and line caches stale and then
 * lets a ContentSizeFitter resize the object. The caches and the font pointer are filled on demand
 * inside const methods, so reading a label can write its mutable fields.
 */
#include "engine/ui/text.h"

#include <cmath>

#include "engine/ui/content_size_fitter.h"
#include "engine/ui/font.h"
#include "engine/ui/rect_transform.h"

namespace engine {

Text::Text()
    : family_(Font::kDefaultFamily)
{
    SetColor({0.196f, 0.196f, 0.196f, 1});
}

void Text::SetText(std::string text)
{
    // Setting the same text again keeps the caches and does not run the fitter.
    if (text == text_) return;
    text_ = std::move(text);
    Relayout();
}

void Text::SetFontFamily(std::string family)
{
    family_ = std::move(family);
    // Must be cleared before Relayout, whose fitter may measure the text and would otherwise get
    // the old font.
    font_ = nullptr;
    Relayout();
}

void Text::SetFontStyle(FontStyle style)
{
    style_ = style;
    font_ = nullptr;
    Relayout();
}

void Text::SetFontSize(int size)
{
    fontSize_ = size < 1 ? 1 : size;
    Relayout();
}

void Text::SetLineSpacing(float spacing)
{
    lineSpacing_ = std::isnan(spacing) ? 1 : spacing;
    Relayout();
}

void Text::SetHorizontalOverflow(HorizontalWrapMode mode)
{
    horizontalOverflow_ = mode;
    Relayout();
}

const Font& Text::font() const
{
    // Keeps a bare pointer, which relies on fonts living for the whole run.
    if (!font_) font_ = &Font::Get(family_, bold());
    return *font_;
}

float Text::preferredWidth() const
{
    if (text_.empty()) return 0;
    return font().TextWidth(text_, static_cast<float>(fontSize_));
}

float Text::preferredHeight() const
{
    if (text_.empty()) return 0;
    const Font& f = font();
    const float size = static_cast<float>(fontSize_);
    // 0 means no wrapping, and it stays so without an object or a RectTransform. Three lines at
    // line height 20 and spacing 1.5 give 90.
    float wrapWidth = 0;
    if (horizontalOverflow_ == HorizontalWrapMode::Wrap && gameObject())
        if (const auto* rt = gameObject()->GetComponent<RectTransform>()) wrapWidth = rt->rect().width;
    const size_t lines = f.BreakLines(text_, size, wrapWidth).size();
    return static_cast<float>(lines) * f.LineHeight(size) * lineSpacing_;
}

bool Text::FitsAt(float size) const
{
    if (text_.empty() || !gameObject()) return true;
    const auto* rt = gameObject()->GetComponent<RectTransform>();
    if (!rt) return true;
    const Rect box = rt->rect();
    const Font& f = font();
    // Every word whole on its line.
    size_t start = 0;
    // Words end at a space or newline. In "a  b" the second space gives an empty word (end equals
    // start), which is skipped.
    while (start < text_.size()) {
        size_t end = text_.find_first_of(" \n", start);
        if (end == std::string::npos) end = text_.size();
        // Half a unit of slack absorbs rounding: in a box 100 wide, a word of 100.4 passes and one
        // of 100.6 fails.
        if (end > start && f.LineWidth(std::string_view(text_).substr(start, end - start), size) > box.width + 0.5f)
            return false;
        start = end + 1;
    }
    const float wrapWidth = horizontalOverflow_ == HorizontalWrapMode::Wrap ? box.width : 0;
    const size_t lines = f.BreakLines(text_, size, wrapWidth).size();
    return static_cast<float>(lines) * f.LineHeight(size) * lineSpacing_ <= box.height + 0.5f;
}

float Text::drawnFontSize() const
{
    const auto size = static_cast<float>(fontSize_);
    if (!bestFit_ || text_.empty() || !gameObject()) return size;
    const auto* rt = gameObject()->GetComponent<RectTransform>();
    if (!rt) return size;
    const Rect box = rt->rect();
    // The cached size holds only for the same box and unchanged text settings, so a resized
    // rectangle is fitted again without a call to Relayout.
    if (!fitStale_ && box.width == fittedWidth_ && box.height == fittedHeight_) return fittedSize_;
    // Goes down one unit at a time: 20, 19, 18 and so on until the text fits. It stops at
    // kBestFitMinSize even if the text still does not fit there, and a font size already at or
    // below that is never reduced.
    float fitted = size;
    while (fitted > static_cast<float>(kBestFitMinSize) && !FitsAt(fitted)) fitted -= 1;
    fittedSize_ = fitted;
    fittedWidth_ = box.width;
    fittedHeight_ = box.height;
    fitStale_ = false;
    return fitted;
}

const std::vector<Font::Line>& Text::Lines(float size, float maxWidth) const
{
    // One layout is kept, so callers alternating between two sizes or widths break the lines each
    // time. A returned reference shows the new lines after such a call.
    if (linesStale_ || size != linesSize_ || maxWidth != linesWidth_) {
        lines_ = font().BreakLines(text_, size, maxWidth);
        linesSize_ = size;
        linesWidth_ = maxWidth;
        linesStale_ = false;
    }
    return lines_;
}

void Text::Relayout()
{
    // Marked before the fitter runs, so that whatever it triggers cannot read an old layout, and
    // marked even without an object.
    fitStale_ = true;
    linesStale_ = true;
    if (!gameObject()) return;
    // A disabled fitter leaves the rectangle as it is.
    if (auto* fitter = gameObject()->GetComponent<ContentSizeFitter>(); fitter && fitter->enabled()) fitter->Apply();
}

}  // namespace engine
