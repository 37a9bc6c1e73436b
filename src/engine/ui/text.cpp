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
    if (text == text_) return;
    text_ = std::move(text);
    Relayout();
}

void Text::SetFontFamily(std::string family)
{
    family_ = std::move(family);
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
    float wrapWidth = 0;
    if (horizontalOverflow_ == HorizontalWrapMode::Wrap && gameObject())
        if (const auto* rt = gameObject()->GetComponent<RectTransform>()) wrapWidth = rt->rect().width;
    const size_t lines = f.BreakLines(text_, size, wrapWidth).size();
    return static_cast<float>(lines) * f.LineHeight(size) * lineSpacing_;
}

void Text::Relayout()
{
    if (!gameObject()) return;
    if (auto* fitter = gameObject()->GetComponent<ContentSizeFitter>(); fitter && fitter->enabled()) fitter->Apply();
}

}  // namespace engine
