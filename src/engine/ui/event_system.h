#pragma once
// The UI event system: turns pointer and back-key input into UI events.
// One for the process (Current()); Reset() forgets everything (tests, scene change).
//
// Touch model: a pointer exists from its press to its release; a second
// finger has its own pointerId and its own press, drag and release, so the
// game can tell it apart (and ignore it). Moves of a pointer that is not down
// are ignored. Positions are screen pixels, (0, 0) top left.
//
// Routing (the object under the pointer is the topmost hit graphic's object,
// graphic_raycaster.h; when nothing is hit, the fallback receiver, the play
// surface, if one is set and active):
//  - press: enter first, then pointer-down to the object under the pointer or
//    its nearest parent with a down handler; that object is the pressed one
//    (without any down handler, the nearest with a click handler is).
//  - release: pointer-up to the pressed object wherever the pointer is now;
//    then click to it only if the nearest click handler under the pointer is
//    that same object; then end-drag; then exit (the finger has left).
//  - enter / exit: to the nearest object (the one under the pointer or a
//    parent) with an enter or exit handler, whenever that object changes while
//    the finger moves.
//  - drag: the nearest object with a drag handler at the press drags. Once the
//    pointer has moved dragThreshold pixels from the press point it gets
//    begin-drag, then drag on every move. When it is not the pressed object,
//    the pressed object gets pointer-up at that moment and no click follows
//    (a list scrolled from one of its tiles does not tap the tile).
//  - Every event goes to every enabled handler component on the target (execute_events.h).
//  - Selection: a press deselects the selected object unless the press lands
//    on it; selectables select themselves when pressed.
//  - Back key: onBackKey listeners, in the order added.
#include <memory>
#include <vector>

#include "engine/core/event.h"
#include "engine/ui/pointer_event_data.h"

namespace engine {

class EventSystem {
public:
    static constexpr float kDefaultDragThreshold = 10;

    static EventSystem& Current();
    void Reset();

    void PointerDown(Vector2 screenPoint, int pointerId = 0);
    void PointerMove(Vector2 screenPoint, int pointerId = 0);
    void PointerUp(Vector2 screenPoint, int pointerId = 0);
    // Lifts every finger where it is, without clicks (focus lost).
    void ReleaseAllPointers();
    void BackKey();

    Event<> onBackKey;

    GameObject* currentSelectedGameObject() const { return selected_.Get(); }
    void SetSelectedGameObject(GameObject* object);
    // Sends update-selected to the selected object; the frame's owner calls it once per frame.
    void UpdateSelected();

    // Receives the pointer events that hit no UI graphic.
    void SetFallbackReceiver(GameObject* object) { fallback_ = object; }
    GameObject* fallbackReceiver() const { return fallback_.Get(); }

    float dragThreshold() const { return dragThreshold_; }
    void SetDragThreshold(float pixels) { dragThreshold_ = pixels < 0 ? 0 : pixels; }

    // The state of a pointer that is down; null otherwise.
    const PointerEventData* GetPointer(int pointerId) const;
    int PointerCount() const { return static_cast<int>(pointers_.size()); }
    // Whether a pointer that is down is over a UI graphic (not just the fallback receiver).
    bool IsPointerOverUI(int pointerId) const;

private:
    std::shared_ptr<PointerEventData> Find(int pointerId) const;
    GameObject* ObjectUnder(Vector2 screenPoint, RaycastResult& hit);
    void UpdateHover(PointerEventData& data, GameObject* under);
    void Forget(int pointerId);
    // Releases a pointer where it is, with no click.
    void Cancel(int pointerId);

    std::vector<std::shared_ptr<PointerEventData>> pointers_;
    std::vector<RaycastResult> hits_;
    Handle<GameObject> selected_;
    Handle<GameObject> fallback_;
    float dragThreshold_ = kDefaultDragThreshold;
    bool selecting_ = false;
};

}  // namespace engine
