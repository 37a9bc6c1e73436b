#pragma once
// A label on an optional background (coin counters and the other labels of
// the HUD and the dialogs). Every operation skips a part that is not set.
#include <string>

#include "engine/core/component.h"
#include "engine/ui/sprite.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class UITextView : public engine::Component {
public:
    // Editor data.
    engine::Handle<engine::Image> bg;
    engine::Handle<engine::Text> label;

    void SetText(const std::string& text);
    void SetTextColor(const engine::Color& color);
    void SetBackground(const engine::Sprite& bg_sprite);
    // Background and label catch touches exactly when touchable.
    void SetTouchable(bool touchable);
    // The label's outline, if it has one.
    void EnableStroke(bool enable);
    void SetStroke(const engine::Color& color);
    // The label colour; (0, 0, 0, 0) without a label.
    engine::Color color() const;
    void SetColor(const engine::Color& color) { SetTextColor(color); }

    std::unique_ptr<Component> CloneComponent() const override { return CloneAs(*this); }
    void RemapReferences(const engine::CloneMap& map) override;
};
