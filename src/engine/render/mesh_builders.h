#pragma once
// Builders for the simple solids the game is made of. Every mesh is centred on
// its own origin, y up, with flat normals on flat faces and smooth normals on
// curved ones; triangles wind counter-clockwise seen from outside.
//
// Angles about the y axis follow the transforms: angle a (degrees) is the
// direction the +z axis takes under a rotation of a about y, the point
// (r sin a, y, r cos a). A ring wedge built from a to b therefore equals the
// wedge from 0 to b - a turned by a about y.
#include "engine/render/mesh.h"

namespace engine::MeshBuilders {

// An axis-aligned box of the given full size.
MeshPtr Box(const Vector3& size = Vector3(1, 1, 1));
// A sphere of `radius` made of `slices` meridians and `stacks` bands.
MeshPtr Sphere(float radius = 0.5f, int slices = 24, int stacks = 16);
// An upright cylinder of `radius` and full `height`, capped at both ends.
MeshPtr Cylinder(float radius = 0.5f, float height = 1.0f, int slices = 24);

struct RingWedge {
    float innerRadius = 0.5f;  // 0 makes a pie slice with no inner wall
    float outerRadius = 1.5f;
    float height = 0.2f;  // from -height/2 to +height/2
    float angleStart = 0;  // degrees about y
    float angleEnd = 22.5f;  // degrees about y, greater than angleStart
    int subdivisions = 4;  // steps along the arc
};
// One segment of a ring platform: the slab between two radii and two angles.
MeshPtr Wedge(const RingWedge& shape);

// A flat quad in the xy plane of the given size, facing -z (towards a camera
// that looks along +z), uv (0,0) at the bottom left.
MeshPtr Quad(const Vector2& size = Vector2(1, 1));

}  // namespace engine::MeshBuilders
