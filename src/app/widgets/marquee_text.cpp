/*
 * Lays out two copies of a text and moves their shared container left, so that one copy follows
 * the other. Awake checks the hierarchy and fixes pivots and anchors, and only then do text
 * changes reach the labels. Refresh pushes a changed text and has ResetLayout measure it and
 * choose between centring and scrolling. FixedUpdate then moves the container and shifts a label
 * forward once it has left the frame.
 */
#include "app/widgets/marquee_text.h"

#include <cmath>

#include "app/extend_kelvo.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace {

void SetLocalX(engine::Transform* t, float x)
{
    engine::Vector3 p = t->LocalPosition();
    p.x = x;
    t->SetLocalPosition(p);
}

// Local positions here count from the parent's pivot: anchor the child there.
void AnchorAtParentPivot(engine::RectTransform* child, const engine::RectTransform* parent)
{
    child->SetAnchors(parent->pivot(), parent->pivot());
}

}  // namespace

float MarqueeText::FrameWidth() const { return _mask ? _mask->width() : 0; }

float MarqueeText::FrameLeft() const { return _mask ? _mask->rect().xMin() : 0; }

void MarqueeText::Awake()
{
    // Makes the Refresh in Start show the editor's text even if SetText was never called.
    _dirty = true;
    _mask = engine::RectTransform::Of(gameObject());
    engine::GameObject* holder = gameObject()->ChildCount() > 0 ? gameObject()->GetChild(0) : nullptr;
    if (!holder || holder->ChildCount() < 2) {
        engine::Log::Error("MarqueeText " + gameObject()->name() + " needs a container holding two labels");
        return;
    }
    _container = engine::RectTransform::Of(holder);
    for (int i = 0; i < 2; ++i) Texts[static_cast<size_t>(i)] = holder->GetChild(i)->GetComponent<engine::Text>();
    if (!Texts[0] || !Texts[1]) {
        engine::Log::Error("MarqueeText " + gameObject()->name() + " needs a label in each of the first two children");
        return;
    }
    // This is the gap between the copies. With a frame of 400 and _interSection 150 it is 250, so
    // the second copy reaches the right edge while the first one's tail still covers 150 units on
    // the left.
    _distance = FrameWidth() - _interSection;
    _container->SetPivot({0, 0.5f});
    AnchorAtParentPivot(_container.Get(), _mask.Get());
    for (const auto& label : Texts) {
        engine::RectTransform* rt = label->rectTransform();
        rt->SetPivot({0, 0.5f});
        AnchorAtParentPivot(rt, _container.Get());
        ExtendKelvo::GetOrAddComponent<engine::ContentSizeFitter>(label->gameObject())
            ->SetHorizontalFit(engine::FitMode::PreferredSize);
    }
    _inited = true;
}

void MarqueeText::Start() { Refresh(); }

void MarqueeText::SetText(std::string text)
{
    _txt = std::move(text);
    _dirty = true;
    Refresh();
}

void MarqueeText::Refresh()
{
    // Text set before Awake is only stored; Start applies it. If Awake gave up early, _inited
    // stays false and nothing is laid out.
    if (!_inited || !_dirty) return;
    for (const auto& label : Texts) label->SetText(_txt);
    ResetLayout();
    _dirty = false;
}

void MarqueeText::ResetLayout()
{
    _startTime = engine::Time::time() + 0.5f;
    engine::Transform* holder = _container->transform();
    holder->SetLocalPosition({FrameLeft() + 5, holder->LocalPosition().y, 0});
    engine::Text* first = Texts[0].Get();
    engine::Text* second = Texts[1].Get();
    engine::Transform* firstT = first->transform();
    firstT->SetLocalPosition({0, firstT->LocalPosition().y, 0});
    // The width read below must belong to the new text, so the layout is run now.
    engine::ForceLayout(first->gameObject());
    const float w = first->rectTransform()->width();
    const float frame = FrameWidth();
    if (w <= frame) {
        second->gameObject()->SetActive(false);
        _scroll = false;
        SetLocalX(firstT, (frame - w) * 0.5f);
        return;
    }
    // At this position a label's right end touches the frame's left edge. With the left edge at
    // -200, text 500 wide and a gap of 250: _leftBound is -700, _overall 750 and _overall2 1500.
    _leftBound = FrameLeft() - w;
    _overall = _distance + w;
    _overall2 = 2 * _overall;
    second->transform()->SetLocalPosition(firstT->LocalPosition() + engine::Vector3(_overall, 0, 0));
    _scroll = true;
    second->gameObject()->SetActive(true);
}

void MarqueeText::FixedUpdate()
{
    if (!_scroll || engine::Time::time() <= _startTime) return;
    engine::Transform* holder = _container->transform();
    // Starts over before the coordinate gets so large that float rounding swallows a small step.
    if (holder->LocalPosition().x < -10000000.0f) ResetLayout();
    SetLocalX(holder, holder->LocalPosition().x - _speed);
    const float x = holder->LocalPosition().x;
    for (size_t i = 0; i < Texts.size(); ++i) {
        engine::Transform* t = Texts[i]->transform();
        if (_leftBound <= t->LocalPosition().x + x) continue;
        // The copy that left the frame moves one cycle ahead of where the container has got to.
        const float n = std::floor(-x / _overall2);
        // With _overall 750, label 0 is out at x = -700, but r = 700 keeps it at 0. At x = -751, r
        // exceeds 750, cycles becomes 1 and it moves to 1500, behind label 1 at 750.
        const float r = std::fmod(-x, _overall2);
        const float cycles = r > _overall ? n + 1 : n;
        t->SetLocalPosition({_overall * static_cast<float>(i) + _overall2 * cycles, t->LocalPosition().y, 0});
    }
}
