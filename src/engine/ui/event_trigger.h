#pragma once
// A component that takes every pointer and selection event and does nothing
// with it: the base of per-object listeners (override the events you need).
// Because it takes drags too, an object with a trigger keeps the drags that
// start on it.
#include "engine/core/component.h"
#include "engine/ui/event_handlers.h"

namespace engine {

class EventTrigger : public Component,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IPointerEnterHandler,
                     public IPointerExitHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler,
                     public ISelectHandler,
                     public IDeselectHandler,
                     public IUpdateSelectedHandler {
public:
    void OnPointerDown(PointerEventData&) override {}
    void OnPointerUp(PointerEventData&) override {}
    void OnPointerClick(PointerEventData&) override {}
    void OnPointerEnter(PointerEventData&) override {}
    void OnPointerExit(PointerEventData&) override {}
    void OnBeginDrag(PointerEventData&) override {}
    void OnDrag(PointerEventData&) override {}
    void OnEndDrag(PointerEventData&) override {}
    void OnSelect(BaseEventData&) override {}
    void OnDeselect(BaseEventData&) override {}
    void OnUpdateSelected(BaseEventData&) override {}

    std::unique_ptr<Component> CloneComponent() const override { return CloneAs(*this); }
};

}  // namespace engine
