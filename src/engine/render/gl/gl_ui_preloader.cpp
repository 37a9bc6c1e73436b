/*
 * Spreads loading over frames: Step counts calls, handles the root canvases on the second and one
 * child of the templates object on each later call until none is left. Load walks a tree and asks
 * the texture cache and glyph atlas for what it finds, ignoring the results, since the request
 * itself is the purpose.
 */
#include "engine/render/gl/gl_ui_preloader.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/utf8.h"

namespace engine {
namespace {

// Counters and percentages change to any of these.
constexpr std::string_view kDigits = "0123456789";

void LoadGlyphs(GlGlyphAtlas& glyphs, const Font& font, std::string_view s, int pixelSize)
{
    for (size_t pos = 0; pos < s.size();) glyphs.Get(font, NextCodePoint(s, pos), pixelSize);
}

}  // namespace

void GlUiPreloader::Step()
{
    // The count stops at 3, which stands for every later frame, so it can't overflow.
    if (frames_ < 3) ++frames_;
    if (frames_ < 2) return;
    if (frames_ == 2) {
        Canvas::RootCanvases(canvases_);
        for (const Canvas* canvas : canvases_) Load(*canvas->gameObject(), canvas->scaleFactor());
        return;
    }
    GameObject* templates = Resources::BuiltTemplates();
    // A different templates object starts again from its first child.
    if (templates != templates_.Get()) {
        templates_ = templates;
        nextTemplate_ = 0;
    }
    // The child count is read anew each time, so children added at the end are still reached.
    if (!templates || nextTemplate_ >= templates->ChildCount()) return;
    Load(*templates->GetChild(nextTemplate_++), InterfaceScale());
}

float GlUiPreloader::InterfaceScale()
{
    Canvas::RootCanvases(canvases_);
    // The first canvas with an order from 0 up to, but not including, the overlay order gives the
    // scale.
    for (const Canvas* canvas : canvases_)
        if (canvas->sortingOrder() >= 0 && canvas->sortingOrder() < Canvas::kOverlaySortingOrder)
            return canvas->scaleFactor();
    return 1;
}

void GlUiPreloader::Load(const GameObject& object, float scale)
{
    for (const auto& c : object.Components()) {
        if (const auto* image = dynamic_cast<const Image*>(c.get())) {
            if (!image->sprite().IsEmpty()) textures_.Sprite(image->sprite().name);
        } else if (const auto* text = dynamic_cast<const Text*>(c.get())) {
            if (text->text().empty()) continue;
            // A size of 24.5 at scale 1.5 gives 36.75, rounded to 37; anything that rounds to 0
            // becomes 1.
            const int pixelSize = std::max(1, static_cast<int>(std::lround(text->drawnFontSize() * scale)));
            LoadGlyphs(glyphs_, text->font(), text->text(), pixelSize);
            LoadGlyphs(glyphs_, text->font(), kDigits, pixelSize);
        }
    }
    for (int i = 0; i < object.ChildCount(); ++i) Load(*object.GetChild(i), scale);
}

}  // namespace engine
