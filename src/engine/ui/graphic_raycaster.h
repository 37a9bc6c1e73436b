#pragma once
// Hit tests of the UI: which graphics lie under a screen point.
// A graphic counts when it is active and enabled, catches touches
// (raycastTarget), no canvas group on the way up turns blocksRaycasts off, and
// the point lies in its rectangle after every rotation and scale (a graphic
// scaled to zero catches nothing). Its colour does not matter: a transparent
// background still catches touches.
// Topmost first: higher sorting order first, then later in draw order.
#include <vector>

#include "engine/ui/pointer_event_data.h"

namespace engine {

void RaycastAll(Vector2 screenPoint, std::vector<RaycastResult>& out);
std::vector<RaycastResult> RaycastAll(Vector2 screenPoint);
// The topmost hit; invalid when nothing is hit.
RaycastResult RaycastTop(Vector2 screenPoint);

}  // namespace engine
