// Lerp and MoveTowards across the math types: the easing of every moving thing in the
// game (hoops, balls, panels, fades) rests on these two.

#include <gtest/gtest.h>

#include "math_test_support.h"
#include "platform/math/color.h"
#include "platform/math/mathf.h"
#include "platform/math/vector2.h"
#include "platform/math/vector3.h"
#include "platform/math/vector4.h"

namespace swish {
namespace {

struct LerpCase {
    float t;
    float expected;  // fraction of the way from a to b after clamping
};

class LerpClamps : public testing::TestWithParam<LerpCase> {};

TEST_P(LerpClamps, EveryTypeClampsTToZeroOne) {
    const LerpCase& c = GetParam();
    EXPECT_FLOAT_EQ(Mathf::Lerp(2.0f, 6.0f, c.t), 2.0f + 4.0f * c.expected);

    const Vector2 a2{-1, 3}, b2{5, -3};
    EXPECT_TRUE(Near(Vector2::Lerp(a2, b2, c.t), a2 + (b2 - a2) * c.expected, 1e-6f));

    const Vector3 a3{1, 2, 3}, b3{-3, 10, 3.5f};
    EXPECT_TRUE(Near(Vector3::Lerp(a3, b3, c.t), a3 + (b3 - a3) * c.expected, 1e-6f));

    const Vector4 a4{0, 0, 0, 0}, b4{4, 8, -4, 2};
    EXPECT_EQ(Vector4::Lerp(a4, b4, c.t), b4 * c.expected);

    const Color ca{0, 0.5f, 1, 0}, cb{1, 0.5f, 0, 1};
    const Color lerped = Color::Lerp(ca, cb, c.t);
    EXPECT_FLOAT_EQ(lerped.r, c.expected);
    EXPECT_FLOAT_EQ(lerped.g, 0.5f);
    EXPECT_FLOAT_EQ(lerped.b, 1.0f - c.expected);
    EXPECT_FLOAT_EQ(lerped.a, c.expected);
}

INSTANTIATE_TEST_SUITE_P(Table, LerpClamps,
                         testing::Values(LerpCase{-5.0f, 0.0f}, LerpCase{-0.001f, 0.0f}, LerpCase{0.0f, 0.0f},
                                         LerpCase{0.25f, 0.25f}, LerpCase{1.0f, 1.0f}, LerpCase{1.001f, 1.0f},
                                         LerpCase{40.0f, 1.0f}));

TEST(Lerp, EndsExactlyOnTheTargetAndUnclampedExtrapolates) {
    // An easing whose factor clamps to 1 (a long frame) must land on the target, not a
    // rounding step beside it.
    EXPECT_EQ(Mathf::Lerp(0.1f, 0.7f, 3.0f), 0.7f);
    EXPECT_EQ(Vector3::Lerp({0.1f, 0.2f, 0.3f}, {0.7f, 1.9f, -2.3f}, 1.0f), (Vector3{0.7f, 1.9f, -2.3f}));
    EXPECT_FLOAT_EQ(Mathf::LerpUnclamped(2.0f, 6.0f, 1.5f), 8.0f);
    EXPECT_FLOAT_EQ(Mathf::LerpUnclamped(2.0f, 6.0f, -0.5f), 0.0f);
    EXPECT_EQ(Vector3::LerpUnclamped({0, 0, 0}, {2, 4, 6}, 1.5f), (Vector3{3, 6, 9}));
    EXPECT_EQ(Vector2::LerpUnclamped({0, 0}, {2, 4}, -1.0f), (Vector2{-2, -4}));
}

TEST(MoveTowards, StepsAtMostTheLimitAndLandsExactly) {
    // Walk in steps of 0.1 from the origin to an awkward target: every step is 0.1
    // long (the last one shorter), and the walk ends exactly on the target.
    const Vector3 target{0.37f, -1.21f, 2.05f};
    Vector3 p = Vector3::zero();
    int steps = 0;
    while (p != target) {
        const Vector3 next = Vector3::MoveTowards(p, target, 0.1f);
        ASSERT_LE(Vector3::Distance(p, next), 0.1f + 1e-6f);
        ASSERT_LT(Vector3::Distance(next, target), Vector3::Distance(p, target));
        p = next;
        ASSERT_LT(++steps, 100);
    }
    EXPECT_EQ(steps, 25);  // 2.409 units in steps of 0.1

    // Closer than the limit, or just at it: exactly the target.
    EXPECT_EQ(Vector3::MoveTowards({1, 1, 1}, {1.05f, 1, 1}, 0.1f), (Vector3{1.05f, 1, 1}));
    EXPECT_EQ(Vector3::MoveTowards({0, 0, 0}, {3, 4, 0}, 5.0f), (Vector3{3, 4, 0}));
    EXPECT_EQ(Vector2::MoveTowards({0.3f, 0.1f}, {0.31f, 0.1f}, 2500.0f * (1.0f / 60.0f)), (Vector2{0.31f, 0.1f}));
    EXPECT_EQ(Mathf::MoveTowards(0.3f, 0.71f, 0.5f), 0.71f);
    // Farther: the step is along the line.
    EXPECT_TRUE(Near(Vector3::MoveTowards({0, 0, 0}, {3, 4, 0}, 1.0f), {0.6f, 0.8f, 0}, 1e-6f));
    EXPECT_TRUE(Near(Vector2::MoveTowards({-1500, 40}, {0, 40}, 41.6f), {-1458.4f, 40}, 1e-3f));
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(5.0f, -5.0f, 2.0f), 3.0f);
    // A zero limit stays put, a negative one backs away.
    EXPECT_EQ(Vector3::MoveTowards({1, 2, 3}, {4, 5, 6}, 0.0f), (Vector3{1, 2, 3}));
    EXPECT_TRUE(Near(Vector3::MoveTowards({0, 0, 0}, {0, 0, 10}, -1.0f), {0, 0, -1}, 1e-6f));
}

TEST(MoveTowards, AnglesGoTheShortWayAndLandExactly) {
    EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350.0f, 10.0f, 5.0f), 355.0f);
    EXPECT_EQ(Mathf::MoveTowardsAngle(350.0f, 10.0f, 30.0f), 10.0f);
    EXPECT_FLOAT_EQ(Mathf::LerpAngle(350.0f, 10.0f, 0.5f), 360.0f);
}

}  // namespace
}  // namespace swish
