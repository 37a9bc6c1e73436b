#pragma once
// The pointer-event receiver of every tappable object: one callback slot per
// kind of event, each replaced (not added to) when set. A tap reports the
// tapped object to an IOnClickListener; the other slots take the event itself.
//
// It receives every pointer event on its object, so a touch on an object that
// carries it stops there instead of reaching what lies behind (a dialog's
// panel keeps its touches from its background this way). Callbacks are set by
// code and are not copied when the object is cloned.
#include <functional>

#include "app/interface_ref.h"
#include "engine/core/component.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/pointer_event_data.h"

class IOnClickListener {
public:
    virtual ~IOnClickListener() = default;
    // go: the tapped object.
    virtual void OnClick(engine::GameObject* go) = 0;
};

class EventTriggerListener : public engine::Component,
                             public engine::IPointerClickHandler,
                             public engine::IPointerDownHandler,
                             public engine::IPointerEnterHandler,
                             public engine::IPointerExitHandler,
                             public engine::IPointerUpHandler,
                             public engine::IDragHandler,
                             public engine::ISelectHandler,
                             public engine::IUpdateSelectedHandler {
public:
    using PointDelegate = std::function<void(engine::PointerEventData&)>;
    using VoidDelegate = std::function<void(engine::BaseEventData&)>;

    EventTriggerListener() = default;
    // A copy starts with every slot empty.
    EventTriggerListener(const EventTriggerListener& other)
        : Component(other)
    {
    }

    // The listener on go, added when there is none.
    static EventTriggerListener* Get(engine::GameObject* go);

    InterfaceRef<IOnClickListener> onClick;
    PointDelegate onDown;
    PointDelegate onEnter;
    PointDelegate onExit;
    PointDelegate onUp;
    PointDelegate onDrag;
    VoidDelegate onSelect;
    VoidDelegate onUpdateSelect;

    // A completed tap: the click listener, then the press tint is restored.
    void OnPointerClick(engine::PointerEventData& eventData) override;
    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerEnter(engine::PointerEventData& eventData) override;
    void OnPointerExit(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;
    void OnSelect(engine::BaseEventData& eventData) override;
    void OnUpdateSelected(engine::BaseEventData& eventData) override;

    std::unique_ptr<Component> CloneComponent() const override { return CloneAs(*this); }
};
