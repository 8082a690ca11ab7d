/*
 * Checks the scalar helpers at the points where they are easiest to get wrong: range ends,
 * infinities and NaN, an empty span, wrap-around and values near zero. Results that must land on a
 * bound are compared exactly, while computed fractions get a tolerance. The cases are independent
 * and share no state.
 */
#include "platform/math/mathf.h"

#include <gtest/gtest.h>

#include <limits>

namespace swish {
namespace {

TEST(Mathf, ClampAndInverseLerp) {
    EXPECT_EQ(Mathf::Clamp(5.0f, 0.0f, 3.0f), 3.0f);
    EXPECT_EQ(Mathf::Clamp(-5.0f, 0.0f, 3.0f), 0.0f);
    EXPECT_EQ(Mathf::Clamp(1.5f, 0.0f, 3.0f), 1.5f);
    EXPECT_EQ(Mathf::Clamp(7, 0, 5), 5);
    EXPECT_EQ(Mathf::Clamp01(1.0001f), 1.0f);
    EXPECT_EQ(Mathf::Clamp01(-0.0001f), 0.0f);
    EXPECT_EQ(Mathf::Clamp01(0.25f), 0.25f);
    EXPECT_EQ(Mathf::Clamp01(std::numeric_limits<float>::infinity()), 1.0f);
    EXPECT_EQ(Mathf::Clamp01(-std::numeric_limits<float>::infinity()), 0.0f);
    // A share that could not be computed counts as nothing, whatever uses it
    // (a volume, a colour channel, a lerp's t).
    EXPECT_EQ(Mathf::Clamp01(std::numeric_limits<float>::quiet_NaN()), 0.0f);
    // NaN clamps to a t of 0, so the lerp stays at its start value.
    EXPECT_EQ(Mathf::Lerp(2.0f, 6.0f, std::numeric_limits<float>::quiet_NaN()), 2.0f);

    EXPECT_FLOAT_EQ(Mathf::InverseLerp(2.0f, 6.0f, 3.0f), 0.25f);
    // A reversed range still measures from the first argument: (3 - 6) / (2 - 6) = 0.75.
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(6.0f, 2.0f, 3.0f), 0.75f);
    EXPECT_EQ(Mathf::InverseLerp(2.0f, 6.0f, 100.0f), 1.0f);
    EXPECT_EQ(Mathf::InverseLerp(2.0f, 6.0f, -100.0f), 0.0f);
    EXPECT_EQ(Mathf::InverseLerp(3.0f, 3.0f, 3.0f), 0.0f);  // no span: no division by zero
}

TEST(Mathf, RepeatPingPongAndDeltaAngleWrap) {
    const struct {
        float t, repeat360, pingPong2;
    } cases[] = {
        {0.0f, 0.0f, 0.0f},    {370.0f, 10.0f, 2.0f},    {-10.0f, 350.0f, 2.0f},
        {720.0f, 0.0f, 0.0f},  {-360.0f, 0.0f, 0.0f},    {1.5f, 1.5f, 1.5f},
        {3.0f, 3.0f, 1.0f},    {-1e-7f, 0.0f, 0.0f},     // a rounding step below zero wraps to 0, not 360
    };
    // PingPong with length 2 has a period of 4: 3 folds back to 4 - 3 = 1, and 370 leaves 2, the
    // turning point. The strict upper bound on Repeat matters because -1e-7 + 360 rounds to
    // exactly 360 in float.
    for (const auto& c : cases) {
        const float r = Mathf::Repeat(c.t, 360.0f);
        EXPECT_NEAR(r, c.repeat360, 1e-4f) << c.t;
        EXPECT_GE(r, 0.0f);
        EXPECT_LT(r, 360.0f);
        EXPECT_NEAR(Mathf::PingPong(c.t, 2.0f), c.pingPong2, 1e-4f) << c.t;
    }
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(350.0f, 10.0f), 20.0f);
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(10.0f, 350.0f), -20.0f);
    // Half a turn is the same distance both ways; the positive one is expected.
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(0.0f, 180.0f), 180.0f);
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(720.0f, -1.0f), -1.0f);
}

TEST(Mathf, SmoothStepSignAndApproximately) {
    EXPECT_EQ(Mathf::SmoothStep(2.0f, 4.0f, 0.0f), 2.0f);
    EXPECT_EQ(Mathf::SmoothStep(2.0f, 4.0f, 1.0f), 4.0f);
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(2.0f, 4.0f, 0.5f), 3.0f);
    // 3 * 0.25^2 - 2 * 0.25^3 = 0.1875 - 0.03125.
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0.0f, 1.0f, 0.25f), 0.15625f);  // eased: below the straight line
    EXPECT_EQ(Mathf::SmoothStep(2.0f, 4.0f, 9.0f), 4.0f);

    EXPECT_EQ(Mathf::Sign(-0.5f), -1.0f);
    EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(3.0f), 1.0f);

    EXPECT_TRUE(Mathf::Approximately(0.1f + 0.2f, 0.3f));
    // The tolerance grows with the values: 0.5 is close enough at a million, while 0.001 is too
    // much at 1.
    EXPECT_TRUE(Mathf::Approximately(1e6f, 1e6f + 0.5f));
    EXPECT_TRUE(Mathf::Approximately(0.0f, 0.0f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.001f));
    EXPECT_FALSE(Mathf::Approximately(0.0f, 1e-38f));

    EXPECT_FLOAT_EQ(90.0f * Mathf::Deg2Rad, Mathf::PI / 2.0f);
    EXPECT_FLOAT_EQ(Mathf::PI * Mathf::Rad2Deg, 180.0f);
    EXPECT_GT(Mathf::Epsilon, 0.0f);
}

}  // namespace
}  // namespace swish
