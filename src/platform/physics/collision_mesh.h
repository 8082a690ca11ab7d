#pragma once
// The triangles of a MeshCollider, shared (read-only) by every collider and clone
// that uses them, so that physics builds its search tree once per mesh.
//
// Positions in the object's local space (world units). Three indices per
// triangle, counter-clockwise seen from the front, the same convention the
// renderer's meshes use, so a drawn mesh's arrays can be handed over as they are.
// The front matters to ray casts only: a ray does not hit a triangle from behind.

#include <cstdint>
#include <vector>

#include "platform/math/vector3.h"

namespace swish {

struct CollisionMesh {
    std::vector<Vector3> vertices;
    std::vector<std::uint32_t> triangles;
};

}  // namespace swish
