#include "platform/render/mesh_generators.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/math/mathf.h"

namespace swish {
namespace MeshGen {

namespace {

constexpr float kTwoPi = 2.0f * Mathf::PI;

std::uint32_t Index(int i) { return static_cast<std::uint32_t>(i); }

// Appends the two triangles of a quad whose corners are given counter-clockwise
// as seen from outside: bottom-left, bottom-right, top-right, top-left.
void AddQuad(Mesh& m, int bl, int br, int tr, int tl) {
    m.triangles.insert(m.triangles.end(), {Index(bl), Index(br), Index(tr), Index(bl), Index(tr), Index(tl)});
}

int AddVertex(Mesh& m, Vector3 position, Vector3 normal, Vector2 uv) {
    m.vertices.push_back(position);
    m.normals.push_back(normal);
    m.uv.push_back(uv);
    return static_cast<int>(m.vertices.size()) - 1;
}

}  // namespace

std::shared_ptr<Mesh> UvSphere(float radius, int segments, int rings) {
    segments = std::max(segments, 3);
    rings = std::max(rings, 2);
    auto mesh = Mesh::Create();
    Mesh& m = *mesh;
    for (int i = 0; i <= rings; ++i) {
        const float theta = Mathf::PI * static_cast<float>(i) / rings;  // 0 at the top pole
        for (int j = 0; j <= segments; ++j) {
            const float phi = kTwoPi * static_cast<float>(j) / segments;
            const Vector3 n{std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi)};
            // Pole vertex j serves slice j alone, so it takes the middle of that
            // slice's u and the texture doesn't twist there (the last one is unused).
            float u = static_cast<float>(j) / segments;
            if (i == 0 || i == rings) u = std::min((static_cast<float>(j) + 0.5f) / segments, 1.0f);
            AddVertex(m, n * radius, n, Vector2{u, static_cast<float>(i) / rings});
        }
    }
    // Seen from outside with +y up, growing j moves right and growing i moves down.
    const int stride = segments + 1;
    for (int i = 0; i < rings; ++i) {
        for (int j = 0; j < segments; ++j) {
            const int tl = i * stride + j, tr = tl + 1;
            const int bl = tl + stride, br = bl + 1;
            // At a pole the two top (or bottom) corners meet: one triangle, using
            // the pole vertex of this slice.
            if (i == 0) {
                m.triangles.insert(m.triangles.end(), {Index(bl), Index(br), Index(tl)});
                continue;
            }
            m.triangles.insert(m.triangles.end(), {Index(bl), Index(tr), Index(tl)});
            if (i != rings - 1) m.triangles.insert(m.triangles.end(), {Index(bl), Index(br), Index(tr)});
        }
    }
    return mesh;
}

std::shared_ptr<Mesh> Torus(float majorRadius, float minorRadius, int majorSegments, int minorSegments) {
    majorSegments = std::max(majorSegments, 3);
    minorSegments = std::max(minorSegments, 3);
    auto mesh = Mesh::Create();
    Mesh& m = *mesh;
    for (int i = 0; i <= majorSegments; ++i) {
        const float phi = kTwoPi * static_cast<float>(i) / majorSegments;
        const Vector3 around{std::cos(phi), 0.0f, std::sin(phi)};
        for (int j = 0; j <= minorSegments; ++j) {
            const float theta = kTwoPi * static_cast<float>(j) / minorSegments;
            const Vector3 n = around * std::cos(theta) + Vector3::up() * std::sin(theta);
            AddVertex(m, around * majorRadius + n * minorRadius, n,
                      Vector2{static_cast<float>(i) / majorSegments, static_cast<float>(j) / minorSegments});
        }
    }
    // On the outer equator seen from outside, growing i moves right and growing j moves up.
    const int stride = minorSegments + 1;
    for (int i = 0; i < majorSegments; ++i)
        for (int j = 0; j < minorSegments; ++j) {
            const int bl = i * stride + j;
            AddQuad(m, bl, bl + stride, bl + stride + 1, bl + 1);
        }
    return mesh;
}

std::shared_ptr<Mesh> Box(Vector3 size) {
    auto mesh = Mesh::Create();
    Mesh& m = *mesh;
    const Vector3 half = size * 0.5f;
    // Each face: its outward normal and the direction that is "up" on it as seen
    // from outside; "right" follows from the left-handed axes: Cross(up, forward)
    // with forward = −normal.
    struct Face {
        Vector3 normal, up;
    };
    const Face faces[6] = {
        {Vector3::back(), Vector3::up()},     {Vector3::forward(), Vector3::up()},
        {Vector3::left(), Vector3::up()},     {Vector3::right(), Vector3::up()},
        {Vector3::up(), Vector3::forward()},  {Vector3::down(), Vector3::back()},
    };
    for (const Face& f : faces) {
        const Vector3 right = Vector3::Cross(f.up, -f.normal);
        const Vector3 c = Vector3::Scale(f.normal, half);
        const Vector3 r = Vector3::Scale(right, half);
        const Vector3 u = Vector3::Scale(f.up, half);
        const int bl = AddVertex(m, c - r - u, f.normal, Vector2{0.0f, 1.0f});
        const int br = AddVertex(m, c + r - u, f.normal, Vector2{1.0f, 1.0f});
        const int tr = AddVertex(m, c + r + u, f.normal, Vector2{1.0f, 0.0f});
        const int tl = AddVertex(m, c - r + u, f.normal, Vector2{0.0f, 0.0f});
        AddQuad(m, bl, br, tr, tl);
    }
    return mesh;
}

std::shared_ptr<Mesh> Cylinder(float radius, float height, int segments, bool capped) {
    segments = std::max(segments, 3);
    auto mesh = Mesh::Create();
    Mesh& m = *mesh;
    const float top = height * 0.5f, bottom = -height * 0.5f;
    // Side: growing angle moves right as seen from outside.
    for (int i = 0; i <= segments; ++i) {
        const float phi = kTwoPi * static_cast<float>(i) / segments;
        const Vector3 n{std::cos(phi), 0.0f, std::sin(phi)};
        const float u = static_cast<float>(i) / segments;
        AddVertex(m, Vector3{n.x * radius, bottom, n.z * radius}, n, Vector2{u, 1.0f});
        AddVertex(m, Vector3{n.x * radius, top, n.z * radius}, n, Vector2{u, 0.0f});
    }
    for (int i = 0; i < segments; ++i) AddQuad(m, 2 * i, 2 * i + 2, 2 * i + 3, 2 * i + 1);
    if (capped) {
        // Seen from above, x is right and z is up on screen, so growing angle turns
        // counter-clockwise on the top cap and clockwise on the bottom one.
        for (int cap = 0; cap < 2; ++cap) {
            const bool isTop = cap == 0;
            const Vector3 n = isTop ? Vector3::up() : Vector3::down();
            const float y = isTop ? top : bottom;
            const int centre = AddVertex(m, Vector3{0.0f, y, 0.0f}, n, Vector2{0.5f, 0.5f});
            for (int i = 0; i <= segments; ++i) {
                const float phi = kTwoPi * static_cast<float>(i) / segments;
                const float c = std::cos(phi), s = std::sin(phi);
                AddVertex(m, Vector3{c * radius, y, s * radius}, n,
                          Vector2{0.5f + 0.5f * c, isTop ? 0.5f - 0.5f * s : 0.5f + 0.5f * s});
            }
            for (int i = 0; i < segments; ++i) {
                const int a = centre + 1 + i, b = a + 1;
                if (isTop)
                    m.triangles.insert(m.triangles.end(), {Index(centre), Index(a), Index(b)});
                else
                    m.triangles.insert(m.triangles.end(), {Index(centre), Index(b), Index(a)});
            }
        }
    }
    return mesh;
}

std::shared_ptr<Mesh> Plane(float width, float depth, int subdivisions) {
    subdivisions = std::max(subdivisions, 1);
    auto mesh = Mesh::Create();
    Mesh& m = *mesh;
    const int n = subdivisions;
    for (int iz = 0; iz <= n; ++iz)
        for (int ix = 0; ix <= n; ++ix) {
            const float fx = static_cast<float>(ix) / n, fz = static_cast<float>(iz) / n;
            AddVertex(m, Vector3{(fx - 0.5f) * width, 0.0f, (fz - 0.5f) * depth}, Vector3::up(), Vector2{fx, 1.0f - fz});
        }
    // Seen from above: +x right, +z up on screen.
    for (int iz = 0; iz < n; ++iz)
        for (int ix = 0; ix < n; ++ix) {
            const int bl = iz * (n + 1) + ix;
            AddQuad(m, bl, bl + 1, bl + n + 2, bl + n + 1);
        }
    return mesh;
}

std::shared_ptr<Mesh> Quad(float width, float height) {
    auto mesh = Mesh::Create();
    Mesh& m = *mesh;
    const float hx = width * 0.5f, hy = height * 0.5f;
    const Vector3 n = Vector3::back();
    const int bl = AddVertex(m, Vector3{-hx, -hy, 0.0f}, n, Vector2{0.0f, 1.0f});
    const int br = AddVertex(m, Vector3{hx, -hy, 0.0f}, n, Vector2{1.0f, 1.0f});
    const int tr = AddVertex(m, Vector3{hx, hy, 0.0f}, n, Vector2{1.0f, 0.0f});
    const int tl = AddVertex(m, Vector3{-hx, hy, 0.0f}, n, Vector2{0.0f, 0.0f});
    AddQuad(m, bl, br, tr, tl);
    return mesh;
}

std::shared_ptr<Mesh> Net(float topRadius, float bottomRadius, float height, int columns, int rows,
                          float strandThickness) {
    columns = std::max(columns, 3);
    rows = std::max(rows, 1);
    const float thickness = strandThickness > 0.0f ? strandThickness : 0.04f * topRadius;
    const float half = thickness * 0.5f;
    auto mesh = Mesh::Create();
    Mesh& m = *mesh;

    // Knot c of row r: its angle (odd rows turned by half a column) and position.
    auto knot = [&](int r, float c) {
        const float t = static_cast<float>(r) / rows;
        const float angle = kTwoPi * (c + 0.5f * static_cast<float>(r % 2)) / columns;
        const float radius = topRadius + (bottomRadius - topRadius) * t;
        return Vector3{radius * std::cos(angle), -height * t, radius * std::sin(angle)};
    };

    for (int r = 0; r < rows; ++r) {
        const float wa = static_cast<float>(r) / rows, wb = static_cast<float>(r + 1) / rows;
        for (int c = 0; c < columns; ++c) {
            for (int side = 0; side < 2; ++side) {
                // The knot below on this side sits half a column away in angle; in
                // the next row's own numbering that is c − 0.5 ± 0.5 on even rows
                // and c + 0.5 ± 0.5 on odd ones.
                const float below = static_cast<float>(c) + (r % 2 == 0 ? -0.5f : 0.5f) + (side == 0 ? -0.5f : 0.5f);
                Vector3 a = knot(r, static_cast<float>(c));
                Vector3 b = knot(r + 1, below);
                const Vector3 along = (b - a).normalized();
                // Overlap half a thickness past each knot so strands close the joints.
                a -= along * half;
                b += along * half;
                const Vector3 mid = (a + b) * 0.5f;
                const Vector3 outward = Vector3{mid.x, 0.0f, mid.z}.normalized();
                const Vector3 across = Vector3::Cross(along, outward).normalized();
                const Vector3 out = Vector3::Cross(across, along).normalized();
                // The bar's four side faces, each by its outward normal and the two
                // offsets that span it.
                const Vector3 normals[4] = {out, across, -out, -across};
                for (const Vector3& n : normals) {
                    const Vector3 side1 = Vector3::Cross(n, along).normalized();  // lies in the face
                    const Vector3 o = n * half;
                    const Vector3 p0 = a + o - side1 * half, p1 = a + o + side1 * half;
                    const Vector3 p2 = b + o + side1 * half, p3 = b + o - side1 * half;
                    const int i0 = AddVertex(m, p0, n, Vector2{static_cast<float>(c) / columns, wa});
                    const int i1 = AddVertex(m, p1, n, Vector2{static_cast<float>(c + 1) / columns, wa});
                    const int i2 = AddVertex(m, p2, n, Vector2{static_cast<float>(c + 1) / columns, wb});
                    const int i3 = AddVertex(m, p3, n, Vector2{static_cast<float>(c) / columns, wb});
                    m.weights.insert(m.weights.end(), {wa, wa, wb, wb});
                    // Orient by the rule of mesh.h: Cross(c − a, b − a) along the outward normal.
                    if (Vector3::Dot(Vector3::Cross(p2 - p0, p1 - p0), n) > 0.0f)
                        m.triangles.insert(m.triangles.end(),
                                           {Index(i0), Index(i1), Index(i2), Index(i0), Index(i2), Index(i3)});
                    else
                        m.triangles.insert(m.triangles.end(),
                                           {Index(i0), Index(i2), Index(i1), Index(i0), Index(i3), Index(i2)});
                }
            }
        }
    }
    return mesh;
}

}  // namespace MeshGen
}  // namespace swish
