/*
 * Checks the 4x4 matrix from its storage upwards: element layout, inverse, composition of move,
 * turn and scale, and finally the perspective and orthographic projections. Points are treated as
 * columns, so in a product the rightmost matrix acts first, and the tests build their
 * view-projection chains on that order. Most expected values are worked out by hand or through
 * quaternion and vector arithmetic, so that a mistake in the matrix code is not compared with
 * itself.
 */
#include "platform/math/matrix4x4.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "math_test_support.h"
#include "platform/math/random_stream.h"

namespace swish {
namespace {

// Compares each element with an absolute tolerance and reports the first that is off. The index is
// the storage position, column * 4 + row, so element 12 is the x translation.
testing::AssertionResult NearIdentity(const Matrix4x4& m, float tolerance) {
    const Matrix4x4 id = Matrix4x4::identity();
    for (int i = 0; i < 16; ++i)
        if (Mathf::Abs(m.m[i] - id.m[i]) > tolerance)
            return testing::AssertionFailure() << "element " << i << " is " << m.m[i];
    return testing::AssertionSuccess();
}

// Fills all sixteen elements, bottom row included, so the inverse can't rely on the (0, 0, 0, 1)
// row of a plain transform. The stream is taken by reference and moves on, which gives each call a
// different matrix.
Matrix4x4 RandomMatrix(RandomStream& random) {
    Matrix4x4 m;
    for (float& e : m.m) e = random.Range(-3.0f, 3.0f);
    return m;
}

TEST(Matrix4x4Layout, IsColumnMajorWithTheTranslationInTheLastColumn) {
    const Matrix4x4 t = Matrix4x4::Translate({1, 2, 3});
    // Column 3 starts at index 3 * 4 = 12. Index 3 is the bottom of the first column, and would
    // hold the x translation if the storage were row by row.
    const float* gl = t.data();
    EXPECT_EQ(gl[12], 1.0f);
    EXPECT_EQ(gl[13], 2.0f);
    EXPECT_EQ(gl[14], 3.0f);
    EXPECT_EQ(gl[15], 1.0f);
    EXPECT_EQ(gl[3], 0.0f);
    EXPECT_EQ(t(0, 3), 1.0f);
    EXPECT_EQ(t.GetColumn(3), (Vector4{1, 2, 3, 1}));
    EXPECT_EQ(t.GetRow(0), (Vector4{1, 0, 0, 1}));
    EXPECT_EQ(t.Transpose().GetRow(3), (Vector4{1, 2, 3, 1}));
    EXPECT_TRUE(Matrix4x4::identity().isIdentity());
    EXPECT_EQ(Matrix4x4{}, Matrix4x4::zero());
}

TEST(Matrix4x4Inverse, TimesTheMatrixIsTheIdentity) {
    // The fixed seed keeps the index in a failure message meaningful: 0 to 5 are the matrices
    // listed here, 6 to 25 the random ones.
    RandomStream random(3);
    std::vector<Matrix4x4> matrices = {
        Matrix4x4::identity(),
        Matrix4x4::TRS({1, -2, 30}, Quaternion::Euler(10, 200, -35), {0.5f, 2, 3}),
        Matrix4x4::TRS({-100, 5, 0.25f}, Quaternion::Euler(90, 45, 0), {1, 1, 1}),
        Matrix4x4::Perspective(60, 16.0f / 9.0f, 0.3f, 1000),
        Matrix4x4::Ortho(0, 1080, 0, 1920, -1, 1),
        Matrix4x4::Perspective(40, 9.0f / 16.0f, 0.1f, 200) *
            Matrix4x4::TRS({0, 6, -9}, Quaternion::Euler(25, 0, 0), Vector3::one()).Inverse(),
    };
    for (int i = 0; i < 20; ++i) matrices.push_back(RandomMatrix(random));
    for (size_t i = 0; i < matrices.size(); ++i) {
        const Matrix4x4& m = matrices[i];
        // A singular matrix inverts to zero, so stop here with a clear message before the products
        // are compared.
        ASSERT_NE(m.determinant(), 0.0f) << i;
        // Both orders are checked, as a true inverse has to work from either side.
        EXPECT_TRUE(NearIdentity(m.Inverse() * m, 2e-4f)) << "matrix " << i;
        EXPECT_TRUE(NearIdentity(m * m.Inverse(), 2e-4f)) << "matrix " << i;
    }
}

TEST(Matrix4x4Inverse, OfASingularMatrixIsZero) {
    // Flattening y makes the determinant 0. The expected answer is the zero matrix, not infinities
    // from dividing by it.
    EXPECT_EQ(Matrix4x4::Scale({1, 0, 1}).Inverse(), Matrix4x4::zero());
    Matrix4x4 twoEqualRows = Matrix4x4::identity();
    twoEqualRows.SetRow(1, twoEqualRows.GetRow(0));
    EXPECT_EQ(twoEqualRows.Inverse(), Matrix4x4::zero());
    EXPECT_EQ(twoEqualRows.determinant(), 0.0f);
}

TEST(Matrix4x4Trs, ScalesThenRotatesThenMoves) {
    const Vector3 position{1, 2, 3};
    const Quaternion rotation = Quaternion::AngleAxis(90, Vector3::up());
    const Vector3 scale{2, 1, 1};
    const Matrix4x4 m = Matrix4x4::TRS(position, rotation, scale);
    // (1, 0, 0) -> scaled (2, 0, 0) -> turned about up onto (0, 0, -2) -> moved.
    EXPECT_TRUE(Near(m.MultiplyPoint3x4({1, 0, 0}), {1, 2, 1}, 1e-6f));
    // The bottom row of a TRS matrix is (0, 0, 0, 1), so w stays 1 and the full multiply must
    // agree with the 3x4 one.
    EXPECT_TRUE(Near(m.MultiplyPoint({1, 0, 0}), {1, 2, 1}, 1e-6f));
    // Directions ignore the translation.
    EXPECT_TRUE(Near(m.MultiplyVector({0, 0, 1}), {1, 0, 0}, 1e-6f));

    // A general turn with uneven scale and a mirrored z axis, where a wrong order or a lost sign
    // shows up. The same transform is built by TRS, as a product of three matrices and directly
    // from the quaternion.
    const Quaternion r = Quaternion::Euler(33, -120, 71);
    const Matrix4x4 general = Matrix4x4::TRS({-4, 0.5f, 9}, r, {0.25f, 3, -1});
    const Matrix4x4 composed = Matrix4x4::Translate({-4, 0.5f, 9}) * Matrix4x4::Rotate(r) * Matrix4x4::Scale({0.25f, 3, -1});
    for (Vector3 p : {Vector3{0, 0, 0}, Vector3{1, 2, 3}, Vector3{-7, 0.1f, 4}}) {
        const Vector3 expected = Vector3{-4, 0.5f, 9} + r * Vector3::Scale({0.25f, 3, -1}, p);
        EXPECT_TRUE(Near(general.MultiplyPoint3x4(p), expected, 1e-5f));
        EXPECT_TRUE(Near(composed.MultiplyPoint3x4(p), expected, 1e-5f));
        EXPECT_TRUE(Near((general * Vector4::Point(p)).xyz(), expected, 1e-5f));
    }
}

TEST(Matrix4x4Product, AppliesTheRightHandSideFirst) {
    const Matrix4x4 move = Matrix4x4::Translate({10, 0, 0});
    const Matrix4x4 turn = Matrix4x4::Rotate(Quaternion::AngleAxis(90, Vector3::forward()));
    // Turn then move: (1, 0, 0) -> (0, 1, 0) -> (10, 1, 0). Move then turn: -> (0, 11, 0).
    EXPECT_TRUE(Near((move * turn).MultiplyPoint({1, 0, 0}), {10, 1, 0}, 1e-5f));
    EXPECT_TRUE(Near((turn * move).MultiplyPoint({1, 0, 0}), {0, 11, 0}, 1e-5f));
}

TEST(Matrix4x4Perspective, MapsTheForwardFrustumOntoClipSpace) {
    const float fov = 60, aspect = 1.5f, zNear = 0.5f, zFar = 100;
    const Matrix4x4 p = Matrix4x4::Perspective(fov, aspect, zNear, zFar);
    // For 60 degrees this is tan(30) = 0.577, so at depth 10 the view reaches 5.77 up and, with
    // the aspect of 1.5, 8.66 to the side.
    const float halfHeight = std::tan(fov * 0.5f * Mathf::Deg2Rad);  // at view depth 1
    // Depth runs from -1 at the near plane to +1 at the far plane, in front (+z).
    EXPECT_NEAR(p.MultiplyPoint({0, 0, zNear}).z, -1.0f, 1e-5f);
    EXPECT_NEAR(p.MultiplyPoint({0, 0, zFar}).z, 1.0f, 1e-5f);
    // The top edge and the right edge of the view at depth 10.
    EXPECT_TRUE(Near(p.MultiplyPoint({0, 10 * halfHeight, 10}), {0, 1, p.MultiplyPoint({0, 0, 10}).z}, 1e-5f));
    EXPECT_NEAR(p.MultiplyPoint({10 * halfHeight * aspect, 0, 10}).x, 1.0f, 1e-5f);
    EXPECT_NEAR(p.MultiplyPoint({-10 * halfHeight * aspect, 0, 10}).x, -1.0f, 1e-5f);
    // Clip w is the view depth: positive in front of the camera, negative behind.
    EXPECT_FLOAT_EQ((p * Vector4{1, 2, 7, 1}).w, 7.0f);
    EXPECT_LT((p * Vector4{0, 0, -3, 1}).w, 0.0f);
    // Farther is deeper.
    EXPECT_LT(p.MultiplyPoint({0, 0, 5}).z, p.MultiplyPoint({0, 0, 6}).z);
}

TEST(Matrix4x4Perspective, InverseTakesClipPointsBackToTheWorld) {
    // A camera above and behind the origin, pitched down, as the game's views are.
    const Matrix4x4 camera = Matrix4x4::TRS({0, 6, -9}, Quaternion::Euler(25, 10, 0), Vector3::one());
    // The camera matrix places the camera in the world; its inverse brings world points into
    // camera space, which is what the projection expects.
    const Matrix4x4 view = camera.Inverse();
    const Matrix4x4 projection = Matrix4x4::Perspective(50, 1080.0f / 1920.0f, 0.3f, 200);
    const Matrix4x4 viewProjection = projection * view;
    const Matrix4x4 unproject = viewProjection.Inverse();

    // NDC -> world -> NDC over the whole frustum.
    for (float x : {-1.0f, -0.3f, 0.0f, 0.8f, 1.0f})
        for (float y : {-1.0f, 0.5f, 1.0f})
            for (float z : {-1.0f, 0.0f, 0.9f, 0.99f}) {
                // Depth is far from linear in z: with these planes, 0.9 is only about 5.8 units
                // away and 0.99 about 46, so the last steps cover most of the distance.
                const Vector3 ndc{x, y, z};
                const Vector3 world = unproject.MultiplyPoint(ndc);
                EXPECT_TRUE(Near(viewProjection.MultiplyPoint(world), ndc, 1e-3f)) << x << " " << y << " " << z;
            }
    // World -> NDC -> world for points in front of the camera, and the centre of the
    // screen looks along the camera's forward axis.
    for (Vector3 world : {Vector3{0, 0, 0}, Vector3{2, 1, 5}, Vector3{-3, 0.5f, 20}}) {
        const Vector3 ndc = viewProjection.MultiplyPoint(world);
        EXPECT_TRUE(Near(unproject.MultiplyPoint(ndc), world, 2e-3f)) << testing::PrintToString(world);
    }
    // The middle of the screen on the near plane (z = -1) and on the far plane (z = 1). Their
    // difference cancels the camera's position and leaves its viewing direction.
    const Vector3 nearCentre = unproject.MultiplyPoint({0, 0, -1});
    const Vector3 farCentre = unproject.MultiplyPoint({0, 0, 1});
    EXPECT_TRUE(Near((farCentre - nearCentre).normalized(), Quaternion::Euler(25, 10, 0) * Vector3::forward(), 1e-4f));
    // The near centre must also sit 0.3, the near distance, in front of the camera.
    EXPECT_TRUE(Near(nearCentre, camera.MultiplyPoint({0, 0, 0.3f}), 1e-4f));
}

TEST(Matrix4x4Ortho, MapsTheBoxOntoTheUnitCube) {
    // Y runs upwards from 0 at the bottom edge, and z keeps its sign. The middle of the box lands
    // on the origin: 2 * 540 / 1080 - 1 = 0.
    const Matrix4x4 o = Matrix4x4::Ortho(0, 1080, 0, 1920, -1, 1);
    EXPECT_TRUE(Near(o.MultiplyPoint({0, 0, -1}), {-1, -1, -1}, 1e-6f));
    EXPECT_TRUE(Near(o.MultiplyPoint({1080, 1920, 1}), {1, 1, 1}, 1e-6f));
    EXPECT_TRUE(Near(o.MultiplyPoint({540, 960, 0}), {0, 0, 0}, 1e-6f));
}

}  // namespace
}  // namespace swish
