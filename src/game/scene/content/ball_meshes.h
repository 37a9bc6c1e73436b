#pragma once
// Meshes of the ball skins beyond the engine's builders: a solid chunk of a
// sphere (the pieces of a broken ball, the panels of a beach ball) and a
// flat-shaded copy of a mesh (the cut faces of a gem).
#include "engine/render/mesh.h"

namespace Zorbel::Content {

// The part of a sphere of `radius` around the origin between two latitudes
// and two longitudes (degrees; latitude -90 at the bottom, longitude as the
// mesh builders' angles about y), closed by flat faces through the centre
// where it does not reach a pole or go all the way round.
engine::MeshPtr SphereChunk(float radius, float lat0, float lat1, float lon0, float lon1, int steps = 6);

// Every triangle with its own face normal.
engine::MeshPtr FlatShaded(const engine::Mesh& mesh);

}  // namespace Zorbel::Content
