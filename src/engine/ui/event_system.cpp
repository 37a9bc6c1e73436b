/*
 * Turns presses, moves and releases into handler calls on scene objects. PointerDown creates one
 * record per finger, which carries the press, drag and hover targets through PointerMove until
 * PointerUp drops it; moves and releases of an unknown finger are ignored. Cancel ends a press by
 * way of PointerUp with the click ruled out. The selection is shared by all fingers, and a press
 * outside the selected object clears it.
 */
#include "engine/ui/event_system.h"

#include <algorithm>
#include <glm/geometric.hpp>

#include "engine/core/log.h"
#include "engine/core/static_resets.h"
#include "engine/core/time.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/execute_events.h"
#include "engine/ui/graphic_raycaster.h"

namespace engine {
namespace {
const engine::StaticReset kReset("EventSystem", [] { EventSystem::Current().Reset(); });
}  // namespace

EventSystem& EventSystem::Current()
{
    static EventSystem system;
    return system;
}

void EventSystem::Reset()
{
    // Pointers and selection are dropped silently: no OnPointerUp, OnEndDrag or OnDeselect is
    // sent.
    pointers_.clear();
    hits_.clear();
    selected_.Reset();
    fallback_.Reset();
    onBackKey.Clear();
    dragThreshold_ = kDefaultDragThreshold;
    selecting_ = false;
}

// Returns a shared pointer so that the record outlives its removal from the list: a handler may
// call Cancel or Reset while the caller is still using the data.
std::shared_ptr<PointerEventData> EventSystem::Find(int pointerId) const
{
    for (const auto& p : pointers_)
        if (p->pointerId == pointerId) return p;
    return nullptr;
}

const PointerEventData* EventSystem::GetPointer(int pointerId) const { return Find(pointerId).get(); }

bool EventSystem::IsPointerOverUI(int pointerId) const
{
    const auto data = Find(pointerId);
    // The fallback object does not count as UI, since ObjectUnder fills in its gameObject but no
    // graphic.
    return data && data->pointerCurrentRaycast.graphic;
}

void EventSystem::Forget(int pointerId)
{
    std::erase_if(pointers_, [&](const auto& p) { return p->pointerId == pointerId; });
}

GameObject* EventSystem::ObjectUnder(Vector2 screenPoint, RaycastResult& hit)
{
    RaycastAll(screenPoint, hits_);
    if (!hits_.empty()) {
        hit = hits_.front();
        return hit.gameObject.Get();
    }
    hit = RaycastResult{};
    GameObject* fallback = fallback_.Get();
    if (fallback && fallback->activeInHierarchy()) {
        hit.gameObject = fallback;
        hit.screenPosition = screenPoint;
        return fallback;
    }
    return nullptr;
}

namespace {
// Takes the nearest object, going upwards, that handles enter or exit. Moving between two plain
// children of one button therefore yields the same target and no events.
GameObject* HoverTarget(GameObject* under)
{
    for (GameObject* o = under; o; o = o->parent())
        if (HasEventHandler<IPointerEnterHandler>(o) || HasEventHandler<IPointerExitHandler>(o)) return o;
    return nullptr;
}
}  // namespace

void EventSystem::UpdateHover(PointerEventData& data, GameObject* under)
{
    GameObject* target = HoverTarget(under);
    GameObject* previous = data.pointerEnter.Get();
    if (target == previous) return;
    // Stored before the handlers run, so that a hover update started from inside one compares
    // against the new target and does not send the same exit again.
    data.pointerEnter = target;
    if (previous) Execute<IPointerExitHandler>(previous, [&](IPointerExitHandler& h) { h.OnPointerExit(data); });
    if (target) Execute<IPointerEnterHandler>(target, [&](IPointerEnterHandler& h) { h.OnPointerEnter(data); });
}

void EventSystem::PointerDown(Vector2 screenPoint, int pointerId)
{
    // A press for a finger that is still down means its release was lost: cancel that press first.
    if (Find(pointerId)) Cancel(pointerId);

    auto data = std::make_shared<PointerEventData>();
    // Listed before any handler runs, so GetPointer finds this finger from inside OnPointerEnter
    // or OnPointerDown.
    pointers_.push_back(data);
    data->pointerId = pointerId;
    data->position = data->pressPosition = screenPoint;
    GameObject* under = ObjectUnder(screenPoint, data->pointerCurrentRaycast);
    data->pointerPressRaycast = data->pointerCurrentRaycast;
    UpdateHover(*data, under);

    // This runs before OnPointerDown, so a selection made by that handler is not cleared by the
    // same press.
    if (GetEventHandler<ISelectHandler>(under) != selected_.Get()) SetSelectedGameObject(nullptr);

    GameObject* pressed
        = ExecuteHierarchy<IPointerDownHandler>(under, [&](IPointerDownHandler& h) { h.OnPointerDown(*data); });
    // An object that handles clicks but not presses is still remembered, as PointerUp clicks only
    // what is in pointerPress.
    if (!pressed) pressed = GetEventHandler<IPointerClickHandler>(under);
    data->pointerPress = pressed;
    data->rawPointerPress = under;
    data->eligibleForClick = true;
    // The drag target is fixed at the press and keeps receiving the drag after the finger has left
    // it.
    data->pointerDrag = GetEventHandler<IDragHandler>(under);
}

void EventSystem::PointerMove(Vector2 screenPoint, int pointerId)
{
    const auto data = Find(pointerId);
    if (!data) return;
    data->delta = screenPoint - data->position;
    data->position = screenPoint;
    GameObject* under = ObjectUnder(screenPoint, data->pointerCurrentRaycast);
    UpdateHover(*data, under);

    GameObject* drag = data->pointerDrag.Get();
    if (!drag) return;
    // Measured from the press point, not from the last move, so slow movement adds up: with a
    // threshold of 10, steps of 4 pixels in one direction start the drag at the third, at 12.
    if (!data->dragging && glm::length(screenPoint - data->pressPosition) >= dragThreshold_) {
        data->dragging = true;
        Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(*data); });
        // When another object takes the drag, such as a list around a button, the pressed one gets
        // its OnPointerUp now and loses the click; clearing pointerPress keeps PointerUp from
        // releasing it twice. An object that takes both keeps its press and can still be clicked.
        if (GameObject* pressed = data->pointerPress.Get(); pressed && pressed != drag) {
            Execute<IPointerUpHandler>(pressed, [&](IPointerUpHandler& h) { h.OnPointerUp(*data); });
            data->eligibleForClick = false;
            data->pointerPress.Reset();
            data->rawPointerPress.Reset();
        }
    }
    if (data->dragging) Execute<IDragHandler>(drag, [&](IDragHandler& h) { h.OnDrag(*data); });
}

void EventSystem::PointerUp(Vector2 screenPoint, int pointerId)
{
    const auto data = Find(pointerId);
    if (!data) return;
    data->delta = screenPoint - data->position;
    data->position = screenPoint;
    GameObject* under = ObjectUnder(screenPoint, data->pointerCurrentRaycast);

    GameObject* pressed = data->pointerPress.Get();
    Execute<IPointerUpHandler>(pressed, [&](IPointerUpHandler& h) { h.OnPointerUp(*data); });
    // Compares click handlers, not the objects hit, so a press on a button's label released on its
    // icon still clicks the button.
    if (pressed && data->eligibleForClick && GetEventHandler<IPointerClickHandler>(under) == pressed) {
        data->clickCount = 1;
        data->clickTime = Time::unscaledTimeAsDouble();
        Execute<IPointerClickHandler>(pressed, [&](IPointerClickHandler& h) { h.OnPointerClick(*data); });
    }
    if (GameObject* drag = data->pointerDrag.Get(); drag && data->dragging)
        Execute<IEndDragHandler>(drag, [&](IEndDragHandler& h) { h.OnEndDrag(*data); });

    data->pointerPress.Reset();
    data->rawPointerPress.Reset();
    data->pointerDrag.Reset();
    data->eligibleForClick = false;
    data->dragging = false;
    // A lifted finger hovers over nothing, so the hovered object gets its exit. The record is
    // forgotten only afterwards, which lets that handler still look it up.
    UpdateHover(*data, nullptr);
    Forget(pointerId);
}

void EventSystem::Cancel(int pointerId)
{
    const auto data = Find(pointerId);
    if (!data) return;
    data->eligibleForClick = false;
    // Going through PointerUp at the last known position still gives the handlers their
    // OnPointerUp, OnEndDrag and OnPointerExit.
    PointerUp(data->position, pointerId);
}

void EventSystem::ReleaseAllPointers()
{
    // Iterates over a copy because each Cancel erases from pointers_.
    const auto pointers = pointers_;
    for (const auto& p : pointers) Cancel(p->pointerId);
}

void EventSystem::BackKey() { onBackKey.Invoke(); }

void EventSystem::SetSelectedGameObject(GameObject* object)
{
    // Guards against OnSelect or OnDeselect changing the selection again, which would nest one
    // change inside another.
    if (selecting_) {
        Log::Warning("EventSystem: selection changed while a selection change runs; ignored");
        return;
    }
    GameObject* previous = selected_.Get();
    if (previous == object) return;
    selecting_ = true;
    BaseEventData e;
    if (previous) Execute<IDeselectHandler>(previous, [&](IDeselectHandler& h) { h.OnDeselect(e); });
    // Set between the two calls: selected_ still holds the old object during OnDeselect and
    // already holds the new one during OnSelect.
    selected_ = object;
    if (object) Execute<ISelectHandler>(object, [&](ISelectHandler& h) { h.OnSelect(e); });
    selecting_ = false;
}

void EventSystem::UpdateSelected()
{
    GameObject* selected = selected_.Get();
    if (!selected) return;
    BaseEventData e;
    Execute<IUpdateSelectedHandler>(selected, [&](IUpdateSelectedHandler& h) { h.OnUpdateSelected(e); });
}

}  // namespace engine
