/*
 * Builds meshes with the MeshGen functions and checks them by geometry: winding, shared edges,
 * enclosed volume, normals, texture coordinates and vertex order. The helpers look just at the
 * mesh arrays, so the same checks serve quite different shapes. In the table tests
 * ExpectWellFormed comes first, because the other helpers index vertices without a bounds check.
 * FaceNormal and SignedVolume rely on one winding convention and must change together. The
 * remaining tests pin down counts and index layouts for single shapes.
 */
#include "platform/render/mesh_generators.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <tuple>

namespace swish {
namespace {

constexpr float kPi = 3.14159265f;

// The outward normal of triangle t by the winding rule of mesh.h (not normalised).
Vector3 FaceNormal(const Mesh& m, std::size_t t) {
    // t is the position of the triangle's first index, so it advances in steps of 3. With a = (0,
    // 0, 0), b = (1, 0, 0) and c = (0, 1, 0) the result is (0, 0, -1). Swapping the operands would
    // flip every face test; the length is twice the triangle's area.
    const Vector3 a = m.vertices[m.triangles[t]], b = m.vertices[m.triangles[t + 1]], c = m.vertices[m.triangles[t + 2]];
    return Vector3::Cross(c - a, b - a);
}

Vector3 Centroid(const Mesh& m, std::size_t t) {
    return (m.vertices[m.triangles[t]] + m.vertices[m.triangles[t + 1]] + m.vertices[m.triangles[t + 2]]) / 3.0f;
}

// Arrays agree in length and every index points at a vertex.
void ExpectWellFormed(const Mesh& m, const std::string& name) {
    // A failed ASSERT leaves this helper but not the calling test, which carries on with the next
    // check.
    ASSERT_FALSE(m.vertices.empty()) << name;
    ASSERT_EQ(m.triangles.size() % 3, 0u) << name;
    EXPECT_EQ(m.normals.size(), m.vertices.size()) << name;
    EXPECT_EQ(m.uv.size(), m.vertices.size()) << name;
    for (std::uint32_t i : m.triangles) ASSERT_LT(i, m.vertices.size()) << name;
    for (const Vector3& n : m.normals) EXPECT_NEAR(n.magnitude(), 1.0f, 1e-4f) << name;
    for (const Vector2& uv : m.uv) {
        EXPECT_TRUE(uv.x >= 0.0f && uv.x <= 1.0f && uv.y >= 0.0f && uv.y <= 1.0f) << name;
    }
}

// Closed and consistently wound: after welding vertices by position, each edge
// is walked once in each direction by the two triangles that share it.
void ExpectClosedAndConsistent(const Mesh& m, const std::string& name) {
    // Numbers positions rounded to 1/10000 of a unit. Vertices are repeated along seams and hard
    // edges to carry other uv or normals, and without welding those edges would look open.
    std::map<std::tuple<long, long, long>, int> ids;
    auto id = [&](std::uint32_t i) {
        const Vector3 v = m.vertices[i];
        const auto key = std::make_tuple(std::lround(v.x * 1e4f), std::lround(v.y * 1e4f), std::lround(v.z * 1e4f));
        // emplace leaves an existing entry alone, so a known position returns its old number and a
        // new one gets the next free number.
        return ids.emplace(key, static_cast<int>(ids.size())).first->second;
    };
    // Triangles (0, 1, 2) and (0, 2, 3) walk their shared edge as (2, 0) and (0, 2), each once.
    // Flipping the second would count (2, 0) twice.
    std::map<std::pair<int, int>, int> directed;
    for (std::size_t t = 0; t < m.triangles.size(); t += 3) {
        const int a = id(m.triangles[t]), b = id(m.triangles[t + 1]), c = id(m.triangles[t + 2]);
        ASSERT_TRUE(a != b && b != c && a != c) << name << ": degenerate triangle " << t / 3;
        ++directed[{a, b}];
        ++directed[{b, c}];
        ++directed[{c, a}];
    }
    for (const auto& [edge, count] : directed) {
        EXPECT_EQ(count, 1) << name << ": edge walked twice the same way";
        const auto back = directed.find({edge.second, edge.first});
        EXPECT_TRUE(back != directed.end() && back->second == 1) << name << ": open edge";
    }
}

// Enclosed volume by the divergence theorem; positive when the faces point out.
float SignedVolume(const Mesh& m) {
    // Adds the signed tetrahedra between the origin and each triangle. Faces turned away from the
    // origin add and faces turned towards it subtract, so the origin may even lie in the hole of a
    // torus.
    float v = 0.0f;
    for (std::size_t t = 0; t < m.triangles.size(); t += 3) {
        const Vector3 a = m.vertices[m.triangles[t]], b = m.vertices[m.triangles[t + 1]], c = m.vertices[m.triangles[t + 2]];
        v += Vector3::Dot(a, Vector3::Cross(c, b)) / 6.0f;
    }
    return v;
}

// The nearest point on the torus's core circle (radius R in the XZ plane).
Vector3 TubeCentre(Vector3 p, float majorRadius) {
    // Drops the height and scales the horizontal direction: p = (0.3, 0.05, 0.4) with radius 0.6
    // gives (0.36, 0, 0.48). A point on the y axis has no such direction.
    return Vector3{p.x, 0.0f, p.z}.normalized() * majorRadius;
}

TEST(MeshGen, ClosedShapesAreWatertightOutwardAndHoldTheirVolume) {
    struct Case {
        std::string name;
        std::shared_ptr<Mesh> mesh;
        // Zero means that just the sign is checked, for a shape too coarse to come near the
        // formula.
        float volume;
        float tolerance;                          // fraction of the volume
        // Takes the tested point because a torus has no single centre that all its faces turn away
        // from.
        std::function<Vector3(Vector3)> inside;   // a point the faces must point away from
    };
    const float R = 0.6f, r = 0.05f;
    // The formulas give about 0.524 for the sphere, 0.0296 for the torus and 0.393 for the
    // cylinder. Flat facets cut off part of a curved solid: 32 sides with corners on the circle
    // lose about 0.6 per cent of the cylinder, hence the tolerances.
    const Case cases[] = {
        {"sphere", MeshGen::UvSphere(0.5f, 32, 16), 4.0f / 3.0f * kPi * 0.125f, 0.03f,
         [](Vector3) { return Vector3::zero(); }},
        {"coarse sphere", MeshGen::UvSphere(2.0f, 3, 2), 0.0f, 1.0f, [](Vector3) { return Vector3::zero(); }},
        {"torus", MeshGen::Torus(R, r, 40, 12), 2.0f * kPi * kPi * R * r * r, 0.05f,
         [R](Vector3 p) { return TubeCentre(p, R); }},
        {"box", MeshGen::Box(Vector3{1.0f, 2.0f, 3.0f}), 6.0f, 1e-4f, [](Vector3) { return Vector3::zero(); }},
        {"capped cylinder", MeshGen::Cylinder(0.25f, 2.0f, 32, true), kPi * 0.0625f * 2.0f, 0.02f,
         [](Vector3 p) { return Vector3{0.0f, p.y * 0.5f, 0.0f}; }},
    };
    for (const Case& c : cases) {
        const Mesh& m = *c.mesh;
        ExpectWellFormed(m, c.name);
        ExpectClosedAndConsistent(m, c.name);
        if (c.volume > 0.0f) EXPECT_NEAR(SignedVolume(m), c.volume, c.volume * c.tolerance) << c.name;
        else EXPECT_GT(SignedVolume(m), 0.0f) << c.name;
        for (std::size_t t = 0; t < m.triangles.size(); t += 3) {
            const Vector3 centroid = Centroid(m, t);
            ASSERT_GT(Vector3::Dot(FaceNormal(m, t), centroid - c.inside(centroid)), 0.0f)
                << c.name << ": triangle " << t / 3 << " faces inwards";
        }
        // Normals are stored apart from the winding, so a mesh can pass the face test and still
        // have normals that point inwards.
        for (std::size_t i = 0; i < m.vertices.size(); ++i) {
            ASSERT_GT(Vector3::Dot(m.normals[i], m.vertices[i] - c.inside(m.vertices[i])), 0.0f)
                << c.name << ": normal " << i << " points inwards";
        }
    }
}

TEST(MeshGen, SphereAndTorusMatchTheirRadiiAndLayout) {
    const auto sphere = MeshGen::UvSphere(0.5f, 24, 12);
    // 12 bands have 13 rows, and 24 segments need 25 columns when the seam has a second copy: 325
    // vertices.
    EXPECT_EQ(sphere->vertexCount(), 13 * 25);
    // 24 * 12 quads give 576 triangles; losing one in each of the 24 quads at both poles leaves
    // 528.
    EXPECT_EQ(sphere->triangleCount(), 2 * 24 * 12 - 2 * 24);  // one triangle per quad at each pole
    for (std::size_t i = 0; i < sphere->vertices.size(); ++i) {
        EXPECT_NEAR(sphere->vertices[i].magnitude(), 0.5f, 1e-5f);
        EXPECT_NEAR((sphere->normals[i] * 0.5f - sphere->vertices[i]).magnitude(), 0.0f, 1e-5f);
    }
    // The first row is the top pole, u = 0 starts on +x and grows towards +z.
    EXPECT_NEAR(sphere->vertices[0].y, 0.5f, 1e-6f);
    // Row 6 of 12 is halfway down, so its first vertex has index 150.
    const int equator = 6 * 25;
    EXPECT_NEAR(sphere->vertices[equator].x, 0.5f, 1e-5f);
    EXPECT_GT(sphere->vertices[equator + 1].z, 0.0f);
    EXPECT_FLOAT_EQ(sphere->uv[equator].y, 0.5f);

    const float R = 0.5f, r = 0.04f;
    const auto torus = MeshGen::Torus(R, r, 16, 8);
    // Both directions close on themselves and repeat their seam: 17 * 9 = 153. There are no poles,
    // so the quads keep both triangles.
    EXPECT_EQ(torus->vertexCount(), 17 * 9);
    EXPECT_EQ(torus->triangleCount(), 2 * 16 * 8);
    const Mesh::Bounds b = torus->bounds();
    EXPECT_NEAR(b.max.x, R + r, 1e-5f);
    // With a vertex on the outer rim, eight sides also put one at each quarter turn of the tube,
    // so the bounds reach its full radius up and down.
    EXPECT_NEAR(b.max.y, r, 1e-3f);
    EXPECT_NEAR(b.min.y, -r, 1e-3f);
    for (const Vector3& v : torus->vertices) EXPECT_NEAR((v - TubeCentre(v, R)).magnitude(), r, 1e-5f);
}

TEST(MeshGen, OpenShapesFaceTheirWay) {
    struct Case {
        std::string name;
        std::shared_ptr<Mesh> mesh;
        Vector3 facing;
        int vertices;
    };
    const Case cases[] = {
        {"plane", MeshGen::Plane(4.0f, 2.0f, 3), Vector3::up(), 16},
        {"quad", MeshGen::Quad(2.0f, 1.0f), Vector3::back(), 4},
    };
    for (const Case& c : cases) {
        const Mesh& m = *c.mesh;
        ExpectWellFormed(m, c.name);
        EXPECT_EQ(m.vertexCount(), c.vertices) << c.name;
        // Normalised because FaceNormal's length depends on the area; 0.999 allows a tilt of about
        // 2.6 degrees.
        for (std::size_t t = 0; t < m.triangles.size(); t += 3)
            EXPECT_GT(Vector3::Dot(FaceNormal(m, t).normalized(), c.facing), 0.999f) << c.name;
        for (const Vector3& n : m.normals) EXPECT_EQ(n, c.facing) << c.name;
    }
    const Mesh::Bounds plane = cases[0].mesh->bounds();
    EXPECT_EQ(plane.size(), (Vector3{4.0f, 0.0f, 2.0f}));
    EXPECT_EQ(cases[0].mesh->triangleCount(), 2 * 3 * 3);

    // An open cylinder is just the side: no vertex on the axis.
    const auto tube = MeshGen::Cylinder(1.0f, 1.0f, 12, false);
    ExpectWellFormed(*tube, "open cylinder");
    for (const Vector3& v : tube->vertices) EXPECT_NEAR(std::hypot(v.x, v.z), 1.0f, 1e-5f);
}

TEST(MeshGen, BoxFrontFaceShowsThePictureUprightToTheCamera) {
    const auto box = MeshGen::Box(Vector3{2.0f, 1.0f, 0.1f});
    ASSERT_EQ(box->vertexCount(), 24);
    // The face towards −z: its top-left corner (uv 0, 0) is at −x, +y as the camera sees it.
    bool found = false;
    // Finds the corner by normal and uv instead of by index, which leaves the order of the faces
    // free.
    for (std::size_t i = 0; i < box->vertices.size(); ++i) {
        if (box->normals[i] != Vector3::back() || box->uv[i] != Vector2{0.0f, 0.0f}) continue;
        found = true;
        EXPECT_EQ(box->vertices[i], (Vector3{-1.0f, 0.5f, -0.05f}));
    }
    // Without this, a box lacking such a corner would pass with nothing compared.
    EXPECT_TRUE(found);
}

TEST(MeshGen, NetIsALatticeOfThinBarsInsideTheTaper) {
    const float top = 0.25f, bottom = 0.15f, height = 0.4f, thickness = 0.01f;
    const int columns = 10, rows = 4;
    const auto net = MeshGen::Net(top, bottom, height, columns, rows, thickness);
    const Mesh& m = *net;
    ExpectWellFormed(m, "net");
    // Each of the 40 knots sends down two strands. A strand is a bar of four faces with four
    // vertices each: 16 vertices and 8 triangles.
    const int strands = columns * rows * 2;
    ASSERT_EQ(m.vertexCount(), strands * 16);
    EXPECT_EQ(m.triangleCount(), strands * 8);
    ASSERT_EQ(m.weights.size(), m.vertices.size());

    for (std::size_t i = 0; i < m.vertices.size(); ++i) {
        const Vector3 v = m.vertices[i];
        EXPECT_GE(v.y, -height - thickness);
        EXPECT_LE(v.y, thickness);
        // Each vertex hugs the tapered surface at its own height ...
        const float depth = std::clamp(-v.y / height, 0.0f, 1.0f);
        // Halfway down the radius is 0.25 - 0.1 * 0.5 = 0.2.
        EXPECT_NEAR(std::hypot(v.x, v.z), top + (bottom - top) * depth, thickness) << i;
        // ... and sits at the knot row its weight names.
        EXPECT_GE(m.weights[i], 0.0f);
        EXPECT_LE(m.weights[i], 1.0f);
        EXPECT_NEAR(-v.y / height, m.weights[i], thickness / height) << i;
    }
    for (std::size_t t = 0; t < m.triangles.size(); t += 3)
        ASSERT_GT(Vector3::Dot(FaceNormal(m, t), m.normals[m.triangles[t]]), 0.0f) << "bar face " << t / 3 << " inside out";

    // The documented order: strand (r, c, side) starts at knot c of row r, odd
    // rows turned by half a column; side 1 heads towards growing angle.
    auto knot = [&](int r, float c) {
        // Knot 0 of row 1 sits at 18 degrees, between knots 0 and 1 of row 0. c may run outside 0
        // to 9, since sine and cosine wrap round.
        const float a = 2.0f * kPi * (c + 0.5f * (r % 2)) / columns;
        const float rad = top + (bottom - top) * static_cast<float>(r) / rows;
        return Vector3{rad * std::cos(a), -height * r / rows, rad * std::sin(a)};
    };
    // Both parities and the last row, with the first, a middle and the last column, whose strands
    // can cross the seam.
    for (int r : {0, 1, 3}) {
        for (int c : {0, 4, 9}) {
            for (int side : {0, 1}) {
                // (3, 9, 1) gives (3 * 10 + 9) * 2 + 1 = 79, the last of the 80 strands.
                const int k = (r * columns + c) * 2 + side;
                Vector3 upper{}, lower{};
                // In each face the first two vertices are at the upper end and the last two at the
                // lower. Eight per end, weighed by 1/8, average to the middle of that end.
                for (int i = 0; i < 16; ++i) (i % 4 < 2 ? upper : lower) += m.vertices[16 * k + i] / 8.0f;
                EXPECT_LT((upper - knot(r, static_cast<float>(c))).magnitude(), thickness) << k;
                // Column in the lower row's own numbering. From an even row, side 0 gives c - 1
                // and side 1 gives c; from an odd row they give c and c + 1. With the half-column
                // turn, each is half a column to one side.
                const float below = c + (r % 2 == 0 ? -0.5f : 0.5f) + (side == 0 ? -0.5f : 0.5f);
                EXPECT_LT((lower - knot(r + 1, below)).magnitude(), thickness) << k;
            }
        }
    }
}

TEST(MeshGen, DegenerateCountsAreRaisedToAUsableMinimum) {
    const auto sphere = MeshGen::UvSphere(1.0f, 0, 0);
    ExpectClosedAndConsistent(*sphere, "minimal sphere");
    const auto torus = MeshGen::Torus(1.0f, 0.2f, 1, 1);
    ExpectClosedAndConsistent(*torus, "minimal torus");
    const auto net = MeshGen::Net(1.0f, 0.5f, 1.0f, 0, 0);
    // Zero columns and rows are raised to 3 and 1, so 3 knots with two strands of 16 vertices make
    // 96.
    EXPECT_EQ(net->vertexCount(), 3 * 1 * 2 * 16);
    const auto plane = MeshGen::Plane(1.0f, 1.0f, 0);
    EXPECT_EQ(plane->triangleCount(), 2);
}

}  // namespace
}  // namespace swish
