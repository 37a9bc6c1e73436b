#pragma once
// What UI event handlers are told. Positions are screen pixels, (0, 0) top left.
// Objects are held by checked handles: a handler may destroy anything.
#include "engine/core/game_object.h"
#include "engine/core/handle.h"

namespace engine {

class Graphic;

struct BaseEventData {
    // A handler may mark the event used; the event system does not read it.
    bool used = false;
    void Use() { used = true; }
};

// One graphic found under a screen point.
struct RaycastResult {
    Handle<GameObject> gameObject;
    Handle<Graphic> graphic;
    Vector2 screenPosition{0, 0};
    int sortingOrder = 0;
    int depth = 0;  // draw position: higher is drawn later (on top)

    bool IsValid() const { return static_cast<bool>(gameObject); }
};

struct PointerEventData : BaseEventData {
    int pointerId = 0;  // 0 for the first finger or the mouse, then 1, 2...
    Vector2 position{0, 0};
    Vector2 delta{0, 0};  // since the last event of this pointer
    Vector2 pressPosition{0, 0};

    RaycastResult pointerCurrentRaycast;  // what is under the pointer now
    RaycastResult pointerPressRaycast;  // what was under it at the press
    Handle<GameObject> pointerEnter;  // the object that got the last enter
    Handle<GameObject> pointerPress;  // the object that took the press (the release goes to it)
    Handle<GameObject> rawPointerPress;  // the object hit at the press
    Handle<GameObject> pointerDrag;  // the object that drags with this pointer

    bool eligibleForClick = false;  // cleared when a drag of another object takes over
    bool dragging = false;
    int clickCount = 0;
    double clickTime = 0;  // unscaled time of the last click
};

}  // namespace engine
