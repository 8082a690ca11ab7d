#pragma once
// A triangle-mesh collider (a hoop's rim, say), scaled by the object's lossy scale.
//
// Meant for static objects and kinematic bodies. Under a dynamic body it still
// stops boxes, spheres and capsules, but never another mesh, and it weighs in as
// its bounding box.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/physics/collider.h"
#include "platform/physics/collision_mesh.h"

namespace swish {

class MeshCollider : public Collider {
public:
    // Shared with every clone; replace the pointer (or call SetMesh) to change the shape.
    std::shared_ptr<const CollisionMesh> mesh;

    // Takes the arrays (see collision_mesh.h); throws std::invalid_argument when the
    // index count is not a multiple of three or an index is out of range.
    void SetMesh(std::vector<Vector3> vertices, std::vector<std::uint32_t> triangles);

    ColliderKind kind() const override { return ColliderKind::Mesh; }
};

}  // namespace swish
