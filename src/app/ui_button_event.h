#pragma once
// Press feedback of a tappable object: the menu sound, and its graphics
// (`items`) darkened to 75 % (opacity too) with their outlines off while the
// finger is down, given back their recorded colours when it lifts.
//
// Who calls it: on a plain object the object's EventTriggerListener (press
// and exit slots, hooked at creation); on a UIButton the button itself, which
// darkens on touch and sounds on a completed tap. The tint only applies to
// objects whose engine button uses the colour-tint transition.
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/ui/pointer_event_data.h"

namespace engine {
class Graphic;
}

class UIButtonEvent : public engine::Component {
public:
    UIButtonEvent() = default;
    // A copy keeps the editor fields, not the recorded colours.
    UIButtonEvent(const UIButtonEvent& other)
        : Component(other)
        , sound(other.sound)
        , items(other.items)
    {
    }

    // Editor data.
    bool sound = true;
    std::vector<engine::Handle<engine::Graphic>> items;

    // The creation step; runs once (SetCommTouch runs it at once, before the object is first active).
    void Init();
    // Records the present colour of every item; items that are not buttons themselves stop taking touches.
    void ResetOriginal();

    void OnPointerDown(engine::PointerEventData& e);
    void OnPointerExit(engine::PointerEventData& e);
    void OnPointerClick(engine::PointerEventData& e);

    // The colour recorded for an item; null when none is.
    const engine::Color* OriginalOf(const engine::Graphic* item) const;

    void Awake() override { Init(); }
    std::unique_ptr<Component> CloneComponent() const override { return CloneAs(*this); }
    void RemapReferences(const engine::CloneMap& map) override;

private:
    bool TintsItems() const;

    std::vector<std::pair<engine::Handle<engine::Graphic>, engine::Color>> original;
    bool inited_ = false;
};
