/*
 * Checks the two-, three- and four-component vectors: normalising, the axis convention,
 * arithmetic, angles and projections, and conversions between sizes. Each test builds its own
 * values and shares no state, so order does not matter. Results expected to be exact go through
 * EXPECT_EQ and the vectors' own ==, while those that pick up rounding get a tolerance from
 * EXPECT_NEAR, EXPECT_FLOAT_EQ or Near.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "math_test_support.h"
#include "platform/math/vector2.h"
#include "platform/math/vector3.h"
#include "platform/math/vector4.h"

namespace swish {
namespace {

TEST(VectorNormalized, ShorterThanTheThresholdGivesZero) {
    // The last row guards the large end: 1e20 squared is 1e40, beyond the float limit of about
    // 3.4e38, so it passes only if the length is found without overflowing.
    const struct {
        Vector3 v;
        bool zero;
    } cases[] = {
        {{0, 0, 0}, true},         {{1e-6f, 0, 0}, true},          {{5e-6f, 5e-6f, 5e-6f}, true},  // 8.7e-6 long
        {{0, -9.9e-6f, 0}, true},  {{2e-5f, 0, 0}, false},         {{0, 0, -3}, false},
        {{3, 4, 0}, false},        {{1e20f, 1e20f, 0}, false},
    };
    for (const auto& c : cases) {
        const Vector3 n = c.v.normalized();
        if (c.zero) {
            EXPECT_EQ(n, Vector3::zero()) << testing::PrintToString(c.v);
        } else {
            EXPECT_NEAR(n.magnitude(), 1.0f, 1e-6f) << testing::PrintToString(c.v);
            // Unit length alone would accept a wrong direction. The dot product equals the full
            // length only when n points along v: {3, 4, 0} gives {0.6, 0.8, 0}, and 1.8 + 3.2 = 5.
            EXPECT_NEAR(Vector3::Dot(n, c.v), c.v.magnitude(), 1e-6f * c.v.magnitude());
        }
        // The in-place and static forms must agree exactly with normalized(), zero cases included.
        Vector3 inPlace = c.v;
        inPlace.Normalize();
        EXPECT_EQ(inPlace, n);
        EXPECT_EQ(Vector3::Normalize(c.v), n);

        const Vector2 v2{c.v.x, c.v.y};
        // Dropping z can shorten a vector below the threshold, so c.zero does not apply here: {0,
        // 0, -3} normalises in 3D but is zero in 2D.
        if (v2.magnitude() < 1e-5f) EXPECT_EQ(v2.normalized(), Vector2::zero());
        else EXPECT_NEAR(v2.normalized().magnitude(), 1.0f, 1e-6f);
    }
    EXPECT_EQ((Vector4{1e-6f, 0, 0, 1e-6f}.normalized()), Vector4::zero());
    EXPECT_NEAR((Vector4{1, 2, 3, 4}.normalized().magnitude()), 1.0f, 1e-6f);
}

TEST(Vector3Axes, CrossFollowsTheWorldAxes) {
    // x right, y up, z forward.
    EXPECT_EQ(Vector3::Cross(Vector3::up(), Vector3::forward()), Vector3::right());
    EXPECT_EQ(Vector3::Cross(Vector3::forward(), Vector3::right()), Vector3::up());
    EXPECT_EQ(Vector3::Cross(Vector3::right(), Vector3::up()), Vector3::forward());
    // Swapping the operands flips the sign: up x forward is right, so forward x up is left.
    EXPECT_EQ(Vector3::Cross(Vector3::forward(), Vector3::up()), Vector3::left());
    EXPECT_EQ(-Vector3::forward(), Vector3::back());
    EXPECT_EQ(-Vector3::up(), Vector3::down());

    Vector3 v{4, 5, 6};
    EXPECT_EQ(v[0], 4.0f);
    EXPECT_EQ(v[1], 5.0f);
    EXPECT_EQ(v[2], 6.0f);
    // Writing through the index must change the vector itself, not a copy of the component.
    v[1] = -1.0f;
    EXPECT_EQ(v, (Vector3{4, -1, 6}));
}

TEST(Vector3Arithmetic, OperatorsActComponentWise) {
    Vector3 a{1, 2, 3};
    const Vector3 b{-2, 0.5f, 4};
    EXPECT_EQ(a + b, (Vector3{-1, 2.5f, 7}));
    EXPECT_EQ(a - b, (Vector3{3, 1.5f, -1}));
    EXPECT_EQ(a * 2.0f, (Vector3{2, 4, 6}));
    EXPECT_EQ(2.0f * a, a * 2.0f);
    EXPECT_EQ(a / 2.0f, (Vector3{0.5f, 1, 1.5f}));
    EXPECT_EQ(Vector3::Scale(a, b), (Vector3{-2, 1, 12}));
    a += b;
    a -= Vector3{1, 1, 1};
    a *= 2.0f;
    // Step by step: {-1, 2.5, 7} after +=, {-2, 1.5, 6} after -=, then doubled.
    EXPECT_EQ(a, (Vector3{-4, 3, 12}));
    // 12.000001f is the next float above 12, so this holds only while == has no tolerance.
    EXPECT_NE(a, (Vector3{-4, 3, 12.000001f}));
    EXPECT_EQ(Vector3::Dot({1, 2, 3}, {4, -5, 6}), 12.0f);
    EXPECT_EQ((Vector3{3, 4, 12}.magnitude()), 13.0f);
    EXPECT_EQ((Vector3{3, 4, 12}.sqrMagnitude()), 169.0f);
    EXPECT_EQ(Vector3::Distance({1, 1, 1}, {4, 5, 1}), 5.0f);
}

TEST(Vector3Angles, AngleProjectAndPlane) {
    EXPECT_FLOAT_EQ(Vector3::Angle(Vector3::right(), Vector3::forward()), 90.0f);
    EXPECT_FLOAT_EQ(Vector3::Angle({1, 0, 0}, {-3, 0, 0}), 180.0f);
    EXPECT_FLOAT_EQ(Vector3::Angle({2, 2, 0}, {0, 5, 0}), 45.0f);
    EXPECT_EQ(Vector3::Angle({1, 2, 3}, {2, 4, 6}), 0.0f);
    EXPECT_EQ(Vector3::Angle(Vector3::zero(), Vector3::up()), 0.0f);
    // A hundredth of a degree still measures as such.
    const float small = 0.01f * Mathf::Deg2Rad;
    // The cosine of 0.01 degrees is about 1.5e-8 below 1, too little for a float to show, so an
    // angle taken from a float cosine alone would read 0.
    EXPECT_NEAR(Vector3::Angle({1, 0, 0}, {std::cos(small), std::sin(small), 0}), 0.01f, 1e-4f);
    // The sign is positive when Cross(from, to) points along the axis; forward x right is up.
    EXPECT_FLOAT_EQ(Vector3::SignedAngle(Vector3::forward(), Vector3::right(), Vector3::up()), 90.0f);
    EXPECT_FLOAT_EQ(Vector3::SignedAngle(Vector3::forward(), Vector3::left(), Vector3::up()), -90.0f);

    const Vector3 v{3, 4, 5};
    EXPECT_TRUE(Near(Vector3::Project(v, {0, 10, 0}), {0, 4, 0}, 1e-6f));
    // The target need not be unit length: (3 + 4) / 2 = 3.5 times {1, 1, 0}.
    EXPECT_TRUE(Near(Vector3::Project(v, {1, 1, 0}), {3.5f, 3.5f, 0}, 1e-5f));
    EXPECT_EQ(Vector3::Project(v, Vector3::zero()), Vector3::zero());
    EXPECT_TRUE(Near(Vector3::ProjectOnPlane(v, {0, 2, 0}), {3, 0, 5}, 1e-6f));
    const Vector3 onPlane = Vector3::ProjectOnPlane(v, {1, -2, 0.5f});
    EXPECT_NEAR(Vector3::Dot(onPlane, {1, -2, 0.5f}), 0.0f, 1e-5f);
    EXPECT_TRUE(Near(Vector3::Reflect({1, -1, 0}, Vector3::up()), {1, 1, 0}, 1e-6f));
    EXPECT_TRUE(Near(Vector3::ClampMagnitude({0, 6, 8}, 5), {0, 3, 4}, 1e-6f));
    // A vector already within the limit comes back unchanged, not stretched to it.
    EXPECT_EQ(Vector3::ClampMagnitude({0, 3, 0}, 5), (Vector3{0, 3, 0}));
}

TEST(VectorConversions, TwoAndThreeAndFourComponents) {
    const Vector2 flat{1.5f, -2};
    const Vector3 widened = flat;  // implicit: z = 0
    EXPECT_EQ(widened, (Vector3{1.5f, -2, 0}));
    EXPECT_EQ(static_cast<Vector2>(Vector3{7, 8, 9}), (Vector2{7, 8}));
    EXPECT_EQ(Vector4::Point({1, 2, 3}), (Vector4{1, 2, 3, 1}));
    EXPECT_EQ(Vector4::Direction({1, 2, 3}), (Vector4{1, 2, 3, 0}));
    EXPECT_EQ((Vector4{1, 2, 3, 4}.xyz()), (Vector3{1, 2, 3}));
    EXPECT_EQ(Vector2::Dot(Vector2::up(), Vector2::right()), 0.0f);
    EXPECT_FLOAT_EQ(Vector2::Angle({1, 0}, {-1, 1}), 135.0f);
    EXPECT_EQ(Vector2::Distance({0, 0}, {3, 4}), 5.0f);
    EXPECT_EQ(Vector2::one() * 3.0f - (Vector2{1, 2}), (Vector2{2, 1}));
}

}  // namespace
}  // namespace swish
