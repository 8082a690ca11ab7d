#pragma once

// Triangles the renderer draws, shared by every mesh renderer that shows them.
// Built in code at start-up (see mesh_generators.h); a skinned mesh rewrites
// `vertices` every frame and calls MarkChanged() so the renderer uploads again.
//
// Conventions: positions in world units in the mesh's own space; triangles list
// three indices each, counter-clockwise when the face is seen from the front
// (outside) the way the camera shows it, x right and y up on screen. The world's
// axes are left-handed (z points away from the viewer), so for a triangle a, b, c
// it is Cross(c - a, b - a) that points outwards; GL's default front face (CCW)
// fits this. Normals unit length; uv in the texture convention of texture.h (v = 0 at the
// image's top row). `normals`, `uv`, `colors` and `weights` are either empty or
// hold one entry per vertex.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/math/color.h"
#include "platform/math/vector2.h"
#include "platform/math/vector3.h"

namespace swish {

class Mesh {
public:
    // The box that holds every vertex.
    struct Bounds {
        Vector3 min;
        Vector3 max;
        Vector3 center() const { return (min + max) * 0.5f; }
        Vector3 size() const { return max - min; }
        // Half the size.
        Vector3 extents() const { return (max - min) * 0.5f; }
    };

    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;
    std::vector<Vector2> uv;
    std::vector<Color> colors;            // optional per-vertex colour, multiplies the material's
    std::vector<float> weights;           // optional per-vertex value for procedural deformation
    std::vector<std::uint32_t> triangles; // 3 indices per triangle

    int version = 0;                      // bumped by MarkChanged()
    mutable unsigned gpuHandle = 0;       // the renderer's cache slot

    static std::shared_ptr<Mesh> Create() { return std::make_shared<Mesh>(); }

    int vertexCount() const { return static_cast<int>(vertices.size()); }
    int triangleCount() const { return static_cast<int>(triangles.size() / 3); }

    // Call after changing any of the arrays.
    void MarkChanged() { ++version; }

    // Smooth normals: each vertex gets the area-weighted sum of the normals of the
    // triangles that use it, normalised. Vertices used by no triangle get (0, 1, 0).
    // Marks the mesh changed.
    void RecalculateNormals();

    // The bounding box of the vertices (all zero for an empty mesh). Cached until
    // the next MarkChanged().
    Bounds bounds() const;

private:
    mutable Bounds bounds_;
    mutable int boundsVersion_ = -1;
    mutable std::size_t boundsVertexCount_ = 0;
};

}  // namespace swish
