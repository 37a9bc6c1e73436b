#pragma once
// Whether a mesh's box can be seen at all: meshes wholly outside the view are
// not drawn, since a software or tiled GPU still pays for every vertex of an
// instance the clipper then throws away (a level's rings below the screen).
#include <glm/mat4x4.hpp>

#include "engine/core/types.h"

namespace engine {

// True when the box (centre and half size, in the mesh's own space) lies
// wholly outside one plane of the clip volume of `localToClip` (projection *
// view * model). Conservative: a box near a corner of the view may be kept
// though unseen, but a box with any part in view is never dropped.
bool BoxOutsideView(const glm::mat4& localToClip, const Vector3& centre, const Vector3& halfSize);

}  // namespace engine
