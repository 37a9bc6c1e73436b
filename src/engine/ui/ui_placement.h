#pragma once
// Where UI objects are: the layout walk shared by rectangles, hit tests, the
// path lookup and the renderer (rules in rect_transform.h).
//
// Canvas space: the root canvas's own space, canvas units, origin at the
// canvas centre, y up. Canvas points: the same units with (0, 0) at the top
// left corner and y down (the automation's tap coordinates).
#include <glm/mat4x4.hpp>

#include "engine/ui/rect.h"

namespace engine {

class Canvas;
class GameObject;

struct UIPlacement {
    Rect rect;  // own rectangle, pivot at the origin
    glm::mat4 toCanvas{1.0f};  // own space -> canvas space
    Vector2 canvasSize{0, 0};  // size of the root canvas (zero outside any canvas)
    const Canvas* canvas = nullptr;  // the root canvas, null outside any
};

// The placement of a root canvas: the whole canvas, centred on its origin.
UIPlacement RootCanvasPlacement(const Canvas& canvas);
// A child's placement inside its parent's placement.
UIPlacement PlaceChild(const UIPlacement& parent, const GameObject& child);
// Walks up to the root canvas (or the top object) and lays out down to `object`.
UIPlacement ComputePlacement(const GameObject& object);

// Canvas space <-> canvas points.
Vector2 CanvasSpaceToPoint(const UIPlacement& placement, Vector2 canvasSpace);
Vector2 CanvasPointToSpace(const UIPlacement& placement, Vector2 canvasPoint);
// Own space -> canvas space (drops z: the canvas is drawn flat).
Vector2 ToCanvasSpace(const UIPlacement& placement, Vector2 local);
// Canvas space -> own space; false when the placement is squashed flat (a zero scale).
bool FromCanvasSpace(const UIPlacement& placement, Vector2 canvasSpace, Vector2& local);

}  // namespace engine
