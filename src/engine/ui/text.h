#pragma once
// A label. Measures itself with the real font (font.h), so preferred sizes are
// the same headless and on screen:
//  - preferredWidth: the widest line at the font size (lines split at newlines only);
//  - preferredHeight: the number of lines (wrapped to the rectangle's width
//    when horizontalOverflow is Wrap) x line height x lineSpacing; 0 when empty.
// Setting the text, font or size re-applies a ContentSizeFitter on the same
// object at once, so a label fitted to its text has its new width right away.
// Best fit: when the text does not fit its rectangle at the font size, it is
// drawn smaller (whole sizes, down to kBestFitMinSize) until every word fits
// the width and all lines the height. Preferred sizes stay at the font size.
#include <string>
#include <vector>

#include "engine/ui/font.h"
#include "engine/ui/graphic.h"

namespace engine {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};
enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };
enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };

class Text : public Graphic {
public:
    Text();

    const std::string& text() const { return text_; }
    void SetText(std::string text);
    const std::string& fontFamily() const { return family_; }
    void SetFontFamily(std::string family);
    FontStyle fontStyle() const { return style_; }
    void SetFontStyle(FontStyle style);
    bool bold() const { return style_ == FontStyle::Bold || style_ == FontStyle::BoldAndItalic; }
    int fontSize() const { return fontSize_; }
    // Sizes below 1 become 1.
    void SetFontSize(int size);
    TextAnchor alignment() const { return alignment_; }
    void SetAlignment(TextAnchor alignment) { alignment_ = alignment; }
    float lineSpacing() const { return lineSpacing_; }
    void SetLineSpacing(float spacing);
    HorizontalWrapMode horizontalOverflow() const { return horizontalOverflow_; }
    void SetHorizontalOverflow(HorizontalWrapMode mode);
    VerticalWrapMode verticalOverflow() const { return verticalOverflow_; }
    void SetVerticalOverflow(VerticalWrapMode mode) { verticalOverflow_ = mode; }
    bool resizeTextForBestFit() const { return bestFit_; }
    void SetResizeTextForBestFit(bool on) { bestFit_ = on; }
    static constexpr int kBestFitMinSize = 8;
    // The size the text is drawn at: the font size, or with best fit the
    // largest size up to it at which the text fits its rectangle.
    float drawnFontSize() const;
    // True when the text at `size` fits the rectangle: no word wider than the
    // width (none broken between characters), all lines within the height.
    bool FitsAt(float size) const;

    // The font the text is drawn with (italic uses the upright files).
    const Font& font() const;
    // The text broken into lines at `size`, wrapped to `maxWidth` (0: at newlines only).
    // Kept until the text, its font or the size or width asked for change, so a
    // label that stays the same is laid out once, not in every frame it is drawn.
    const std::vector<Font::Line>& Lines(float size, float maxWidth) const;
    float preferredWidth() const override;
    float preferredHeight() const override;

    std::unique_ptr<Component> CloneComponent() const override { return CloneAs(*this); }

private:
    void Relayout();

    std::string text_;
    std::string family_;
    FontStyle style_ = FontStyle::Normal;
    int fontSize_ = 14;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    float lineSpacing_ = 1;
    HorizontalWrapMode horizontalOverflow_ = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow_ = VerticalWrapMode::Truncate;
    bool bestFit_ = false;
    mutable const Font* font_ = nullptr;
    // The last best-fit answer and what it was worked out for.
    mutable float fittedSize_ = 0;
    mutable float fittedWidth_ = -1;
    mutable float fittedHeight_ = -1;
    mutable bool fitStale_ = true;  // looked up once per family and style; fonts live for the whole run
    // The last line layout and what it was made for.
    mutable std::vector<Font::Line> lines_;
    mutable float linesSize_ = -1;
    mutable float linesWidth_ = -1;
    mutable bool linesStale_ = true;
};

}  // namespace engine
