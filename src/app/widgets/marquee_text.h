#pragma once
// A one-line text that sits centred in its frame when it fits, and otherwise
// scrolls to the left for ever, 0.5 s after it was set, as two copies chasing
// each other. Layout: the component's own rectangle is the visible frame
// (_mask); its first child (_container) holds the two labels as children 0
// and 1. It moves in the fixed physics step, _speed units per step.
#include <array>
#include <string>

#include "engine/core/component.h"

namespace engine {
class RectTransform;
class Text;
}  // namespace engine

class MarqueeText : public engine::Component {
public:
    MarqueeText() = default;
    // A copy keeps the editor fields; the set-up runs again on the copy.
    MarqueeText(const MarqueeText& other)
        : Component(other)
        , _txt(other._txt)
        , _interSection(other._interSection)
        , _speed(other._speed)
    {
    }

    const std::string& text() const { return _txt; }
    void SetText(std::string text);

    bool IsScrolling() const { return _scroll; }
    float StartTime() const { return _startTime; }
    engine::RectTransform* Container() const { return _container.Get(); }
    engine::Text* Label(int i) const { return Texts[static_cast<size_t>(i)].Get(); }

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    std::unique_ptr<Component> CloneComponent() const override { return CloneAs(*this); }

    // Editor data.
    std::string _txt;
    float _interSection = 150;
    float _speed = 0.8f;

private:
    void Refresh();
    void ResetLayout();
    float FrameLeft() const;
    float FrameWidth() const;

    std::array<engine::Handle<engine::Text>, 2> Texts;
    engine::Handle<engine::RectTransform> _container;
    engine::Handle<engine::RectTransform> _mask;
    float _distance = 0;
    float _overall = 0;
    float _overall2 = 0;
    bool _inited = false;
    bool _dirty = true;
    bool _scroll = false;
    float _leftBound = 0;
    float _startTime = 0;
};
