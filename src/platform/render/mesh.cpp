/*
 * Derives smooth vertex normals and a cached bounding box from a mesh's vertices and triangles.
 */
#include "platform/render/mesh.h"

namespace swish {

void Mesh::RecalculateNormals() {
    normals.assign(vertices.size(), Vector3::zero());
    const std::size_t n = vertices.size();
    // Stops before an incomplete last triple: with 7 indices, t takes only 0 and 3.
    for (std::size_t t = 0; t + 2 < triangles.size(); t += 3) {
        const std::uint32_t i0 = triangles[t], i1 = triangles[t + 1], i2 = triangles[t + 2];
        if (i0 >= n || i1 >= n || i2 >= n) continue;
        // Outward for our winding (see mesh.h); its length is twice the triangle's
        // area, so bigger faces weigh more.
        const Vector3 face = Vector3::Cross(vertices[i2] - vertices[i0], vertices[i1] - vertices[i0]);
        normals[i0] += face;
        normals[i1] += face;
        normals[i2] += face;
    }
    for (Vector3& normal : normals) {
        normal = normal.normalized();
        // A vertex in no valid triangle, or whose faces cancel out, sums to zero and points up
        // instead.
        if (normal == Vector3::zero()) normal = Vector3::up();
    }
    MarkChanged();
}

Mesh::Bounds Mesh::bounds() const {
    // Moving vertices in place leaves the count unchanged, so without a new version the old box is
    // returned.
    if (boundsVersion_ == version && boundsVertexCount_ == vertices.size()) return bounds_;
    Bounds b;
    if (!vertices.empty()) {
        b.min = b.max = vertices[0];
        for (const Vector3& v : vertices) {
            b.min = Vector3::Min(b.min, v);
            b.max = Vector3::Max(b.max, v);
        }
    }
    bounds_ = b;
    boundsVersion_ = version;
    boundsVertexCount_ = vertices.size();
    return b;
}

}  // namespace swish
