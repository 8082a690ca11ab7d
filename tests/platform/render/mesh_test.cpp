#include "platform/render/mesh.h"

#include <gtest/gtest.h>

namespace swish {
namespace {

TEST(Mesh, RecalculateNormalsFollowsTheWindingAndWeighsByArea) {
    // Two triangles seen from −z (the default camera's side), counter-clockwise on
    // screen, so their front is −z; a third, tiny one faces −x and shares vertex 0.
    Mesh m;
    m.vertices = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0.01f, 0.01f}, {0, 0, 0.01f}};
    m.triangles = {0, 1, 2, 0, 2, 3, 0, 4, 5};
    const int before = m.version;
    m.RecalculateNormals();
    EXPECT_GT(m.version, before);
    ASSERT_EQ(m.normals.size(), m.vertices.size());
    EXPECT_NEAR(m.normals[2].z, -1.0f, 1e-6f);
    // Vertex 0: the big faces outweigh the tiny one, which only tilts it towards −x.
    EXPECT_LT(m.normals[0].z, -0.99f);
    EXPECT_LT(m.normals[0].x, 0.0f);
    EXPECT_NEAR(m.normals[0].magnitude(), 1.0f, 1e-5f);
    // Vertex 4 belongs to the tiny face alone.
    EXPECT_NEAR(m.normals[4].x, -1.0f, 1e-5f);
}

TEST(Mesh, UnusedVerticesGetUpAndBadIndicesAreSkipped) {
    Mesh m;
    m.vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {5, 5, 5}};
    m.triangles = {0, 1, 99};
    m.RecalculateNormals();
    EXPECT_EQ(m.normals[3], Vector3::up());
    EXPECT_EQ(m.normals[0], Vector3::up());
}

TEST(Mesh, BoundsFollowTheVerticesAfterMarkChanged) {
    Mesh m;
    EXPECT_EQ(m.bounds().size(), Vector3::zero());
    m.vertices = {{-1, 2, 3}, {4, -5, 6}};
    Mesh::Bounds b = m.bounds();
    EXPECT_EQ(b.min, (Vector3{-1, -5, 3}));
    EXPECT_EQ(b.max, (Vector3{4, 2, 6}));
    EXPECT_EQ(b.center(), (Vector3{1.5f, -1.5f, 4.5f}));
    m.vertices[0] = {-10, 0, 0};
    m.MarkChanged();
    EXPECT_EQ(m.bounds().min.x, -10.0f);
}

}  // namespace
}  // namespace swish
