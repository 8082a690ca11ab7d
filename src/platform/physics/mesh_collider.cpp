/*
 * Checks the triangle list before touching the collider, so a call that throws leaves the old mesh
 * in place.
 */
#include "platform/physics/mesh_collider.h"

#include <stdexcept>

namespace swish {

void MeshCollider::SetMesh(std::vector<Vector3> vertices, std::vector<std::uint32_t> triangles) {
    if (triangles.size() % 3 != 0)
        throw std::invalid_argument("MeshCollider: the triangle list must hold three indices per triangle");
    for (std::uint32_t i : triangles)
        if (i >= vertices.size()) throw std::invalid_argument("MeshCollider: a triangle index is out of range");
    // A new object rather than an edit, because clones may still share the old one.
    auto m = std::make_shared<CollisionMesh>();
    m->vertices = std::move(vertices);
    m->triangles = std::move(triangles);
    mesh = std::move(m);
}

}  // namespace swish
