#include "platform/math/quaternion.h"

#include <gtest/gtest.h>

#include <cmath>

#include "math_test_support.h"
#include "platform/math/random_stream.h"

namespace swish {
namespace {

struct EulerCase {
    Vector3 input;        // as a level file or a behaviour might write it
    bool unique;          // false at the poles, where only the rotation is defined
    Vector3 readBack;     // expected eulerAngles() when unique
};

class EulerRoundTrip : public testing::TestWithParam<EulerCase> {};

TEST_P(EulerRoundTrip, ReadsBackTheSameRotationInZeroTo360) {
    const EulerCase& c = GetParam();
    const Quaternion q = Quaternion::Euler(c.input);
    const Vector3 e = q.eulerAngles();
    for (float angle : {e.x, e.y, e.z}) {
        EXPECT_GE(angle, 0.0f);
        EXPECT_LT(angle, 360.0f);
    }
    // Pitch stays in the half-turn a read-back can represent: [0, 90] or [270, 360).
    EXPECT_TRUE(e.x <= 90.0f + 1e-3f || e.x >= 270.0f - 1e-3f) << e.x;
    EXPECT_TRUE(SameRotation(Quaternion::Euler(e), q, 1e-3f));
    if (c.unique) {
        // Compare angles on the circle, so that 359.9999 matches 0.
        EXPECT_NEAR(Mathf::DeltaAngle(e.x, c.readBack.x), 0.0f, 1e-3f) << "x of " << e.x;
        EXPECT_NEAR(Mathf::DeltaAngle(e.y, c.readBack.y), 0.0f, 1e-3f) << "y of " << e.y;
        EXPECT_NEAR(Mathf::DeltaAngle(e.z, c.readBack.z), 0.0f, 1e-3f) << "z of " << e.z;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, EulerRoundTrip,
    testing::Values(
        EulerCase{{0, 0, 0}, true, {0, 0, 0}},
        EulerCase{{10, 20, 30}, true, {10, 20, 30}},
        EulerCase{{-30, -45, -60}, true, {330, 315, 300}},
        EulerCase{{45, 400, 725}, true, {45, 40, 5}},
        EulerCase{{-720, -370, 359.5f}, true, {0, 350, 359.5f}},
        EulerCase{{0, 180, 0}, true, {0, 180, 0}},
        EulerCase{{0, 0, 180}, true, {0, 0, 180}},
        EulerCase{{89, 10, 20}, true, {89, 10, 20}},
        EulerCase{{-89, 200, 100}, true, {271, 200, 100}},
        // A pitch beyond 90 reads back as the equivalent (180 - x, y + 180, z + 180).
        EulerCase{{120, 30, 40}, true, {60, 210, 220}},
        EulerCase{{-135, 0, 10}, true, {315, 180, 190}},
        // The poles: y and z turn about the same axis, so only their sum or difference
        // is defined.
        EulerCase{{90, 0, 0}, false, {}},
        EulerCase{{90, 30, 0}, false, {}},
        EulerCase{{90, 30, 75}, false, {}},
        EulerCase{{-90, 30, 75}, false, {}},
        EulerCase{{270, -45, 400}, false, {}},
        EulerCase{{450, 10, 10}, false, {}},
        EulerCase{{89.9999f, 123, 45}, false, {}},
        EulerCase{{-89.9999f, 12, 345}, false, {}}));

TEST(QuaternionEuler, PoleReadsBackAsPitchWithTheTurnInY) {
    // At x = 90 the rotation z then x then y equals x then (y - z) about y; the read-back
    // puts all of it into y.
    const Vector3 e = Quaternion::Euler(90, 50, 20).eulerAngles();
    EXPECT_NEAR(e.x, 90.0f, 1e-3f);
    EXPECT_NEAR(Mathf::DeltaAngle(e.y, 30.0f), 0.0f, 1e-3f);
    EXPECT_NEAR(Mathf::DeltaAngle(e.z, 0.0f), 0.0f, 1e-3f);
}

TEST(QuaternionEuler, RoundTripHoldsForRandomRotationsAndNearThePoles) {
    RandomStream random(7);
    for (int i = 0; i < 2000; ++i) {
        const Quaternion q = Quaternion{random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f),
                                        random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f)}
                                 .normalized();
        ASSERT_TRUE(SameRotation(Quaternion::Euler(q.eulerAngles()), q, 1e-3f)) << "rotation " << i;
    }
    // Creeping up on both poles, where an asin-based read-back goes wrong by degrees.
    for (float pole : {90.0f, -90.0f}) {
        for (float offset = 1.0f; offset > 1e-7f; offset *= 0.1f) {
            const Quaternion q = Quaternion::Euler(pole - Mathf::Sign(pole) * offset, 77.0f, 33.0f);
            ASSERT_TRUE(SameRotation(Quaternion::Euler(q.eulerAngles()), q, 1e-3f))
                << "pole " << pole << " offset " << offset;
        }
    }
}

TEST(QuaternionEuler, AppliesZThenXThenY) {
    const struct {
        float x, y, z;
    } cases[] = {{90, 90, 0}, {30, -60, 45}, {-120, 200, 10}, {10, 0, 170}, {0, 33, -33}};
    for (const auto& c : cases) {
        const Quaternion composed = Quaternion::AngleAxis(c.y, Vector3::up()) *
                                    Quaternion::AngleAxis(c.x, Vector3::right()) *
                                    Quaternion::AngleAxis(c.z, Vector3::forward());
        EXPECT_TRUE(SameRotation(Quaternion::Euler(c.x, c.y, c.z), composed, 1e-4f)) << c.x << " " << c.y << " " << c.z;
    }
    // Spelled out: pitching forward down by 90 then yawing leaves it pointing down;
    // the other order would leave it pointing right.
    EXPECT_TRUE(Near(Quaternion::Euler(90, 90, 0) * Vector3::forward(), Vector3::down(), 1e-6f));
    EXPECT_TRUE(Near(Quaternion::Euler(0, 90, 0) * Vector3::forward(), Vector3::right(), 1e-6f));
    EXPECT_TRUE(Near(Quaternion::Euler(0, 0, 90) * Vector3::right(), Vector3::up(), 1e-6f));
}

TEST(QuaternionRotation, CompositionAppliesTheRightHandSideFirst) {
    const Quaternion a = Quaternion::AngleAxis(90, Vector3::up());
    const Quaternion b = Quaternion::AngleAxis(90, Vector3::right());
    const Vector3 v{0.3f, -1.2f, 2.0f};
    EXPECT_TRUE(Near((a * b) * v, a * (b * v), 1e-5f));
    EXPECT_TRUE(Near((a * b) * Vector3::forward(), Vector3::down(), 1e-6f));
    EXPECT_TRUE(Near((b * a) * Vector3::forward(), Vector3::right(), 1e-6f));
    // Rotation keeps lengths.
    EXPECT_NEAR((Quaternion::Euler(12, 34, 56) * v).magnitude(), v.magnitude(), 1e-5f);
}

TEST(QuaternionRotation, InverseUndoesTheRotation) {
    const Quaternion q = Quaternion::Euler(25, -140, 310);
    EXPECT_TRUE(SameRotation(q * Quaternion::Inverse(q), Quaternion::identity(), 1e-4f));
    const Vector3 v{1, 2, 3};
    EXPECT_TRUE(Near(Quaternion::Inverse(q) * (q * v), v, 1e-5f));
}

TEST(QuaternionAngle, MeasuresTheRelativeTurnIncludingSmallOnes) {
    const Quaternion a = Quaternion::Euler(10, 20, 30);
    for (float degrees : {0.0f, 0.01f, 1.0f, 45.0f, 179.0f}) {
        const Quaternion b = a * Quaternion::AngleAxis(degrees, Vector3{1, 1, 0});
        EXPECT_NEAR(Quaternion::Angle(a, b), degrees, 2e-3f);
    }
    // q and -q are the same rotation.
    const Quaternion n{-a.x, -a.y, -a.z, -a.w};
    EXPECT_NEAR(Quaternion::Angle(a, n), 0.0f, 1e-3f);
}

TEST(QuaternionLerp, TakesTheShortWayAndClampsT) {
    const Quaternion a = Quaternion::identity();
    // 350 degrees about up is -10 degrees; its components have w < 0.
    const Quaternion b = Quaternion::AngleAxis(350, Vector3::up());
    ASSERT_LT(Quaternion::Dot(a, b), 0.0f);
    const Quaternion half = Quaternion::Lerp(a, b, 0.5f);
    EXPECT_TRUE(SameRotation(half, Quaternion::AngleAxis(-5, Vector3::up()), 1e-3f));
    EXPECT_NEAR(Quaternion::Angle(a, half), 5.0f, 1e-3f);

    EXPECT_TRUE(SameRotation(Quaternion::Lerp(a, b, 7.0f), b, 1e-4f));
    EXPECT_TRUE(SameRotation(Quaternion::Lerp(a, b, -3.0f), a, 1e-4f));
    // The result is a unit quaternion.
    EXPECT_NEAR(Quaternion::Dot(half, half), 1.0f, 1e-6f);
}

TEST(QuaternionLerp, IsNormalisedLinearNotSpherical) {
    // Over a 90 degree turn, a quarter of the chord is 21.59 degrees, a quarter of the
    // arc is 22.5: the two must not be confused (easing speed depends on it).
    const Quaternion a = Quaternion::identity();
    const Quaternion b = Quaternion::AngleAxis(90, Vector3::up());
    const float chord = 2.0f * std::atan2(0.25f * std::sqrt(0.5f), 0.75f + 0.25f * std::sqrt(0.5f)) * Mathf::Rad2Deg;
    EXPECT_NEAR(Quaternion::Angle(a, Quaternion::Lerp(a, b, 0.25f)), chord, 1e-3f);
    EXPECT_NEAR(Quaternion::Angle(a, Quaternion::Slerp(a, b, 0.25f)), 22.5f, 1e-3f);
    // Slerp takes the short way too.
    EXPECT_NEAR(Quaternion::Angle(a, Quaternion::Slerp(a, Quaternion::AngleAxis(300, Vector3::up()), 0.5f)), 30.0f,
                1e-3f);
}

TEST(QuaternionRotateTowards, StepsByTheLimitAndLandsOnTheTarget) {
    const Quaternion from = Quaternion::identity();
    const Quaternion to = Quaternion::AngleAxis(50, Vector3{0, 1, 1});
    const Quaternion step = Quaternion::RotateTowards(from, to, 20);
    EXPECT_NEAR(Quaternion::Angle(from, step), 20.0f, 1e-3f);
    EXPECT_NEAR(Quaternion::Angle(step, to), 30.0f, 1e-3f);
    EXPECT_EQ(Quaternion::RotateTowards(from, to, 60), to);
    EXPECT_EQ(Quaternion::RotateTowards(step, to, 30.001f), to);
}

TEST(QuaternionLookRotation, PointsForwardAlongTheDirectionWithUpUpwards) {
    const Vector3 directions[] = {{0, 0, 1}, {1, 0, 0}, {0, 0, -1}, {3, -2, 5}, {-1, 4, -0.5f}, {0, 1, 0}, {0, -2, 0}};
    for (Vector3 d : directions) {
        const Quaternion q = Quaternion::LookRotation(d);
        EXPECT_TRUE(Near(q * Vector3::forward(), d.normalized(), 1e-5f)) << testing::PrintToString(d);
        EXPECT_NEAR(Quaternion::Dot(q, q), 1.0f, 1e-5f);
        if (Vector3::Cross(Vector3::up(), d).magnitude() > 1e-3f) {
            // Right stays level and up leans upwards: no roll.
            EXPECT_NEAR((q * Vector3::right()).y, 0.0f, 1e-5f) << testing::PrintToString(d);
            EXPECT_GT((q * Vector3::up()).y, 0.0f) << testing::PrintToString(d);
        }
    }
    EXPECT_EQ(Quaternion::LookRotation(Vector3::zero()), Quaternion::identity());
    // A custom up: looking forward with +x as up rolls the frame by -90 about z.
    EXPECT_TRUE(Near(Quaternion::LookRotation(Vector3::forward(), Vector3::right()) * Vector3::up(), Vector3::right(),
                     1e-5f));
}

TEST(QuaternionFromToRotation, TurnsOneDirectionOntoTheOther) {
    const Vector3 pairs[][2] = {{{1, 0, 0}, {0, 1, 0}}, {{0, 0, 2}, {0, 0, 5}}, {{1, 2, 3}, {-3, 0.5f, 1}},
                                {{0, 0, 1}, {0, 0, -1}},  // opposite
                                {{1, 0, 0}, {-1, 0, 0}},  // opposite, along the first fallback axis
                                {{0.3f, -0.4f, 0.1f}, {-0.3f, 0.4f, -0.1f}}};
    for (const auto& p : pairs) {
        const Quaternion q = Quaternion::FromToRotation(p[0], p[1]);
        EXPECT_TRUE(Near(q * p[0].normalized(), p[1].normalized(), 1e-5f))
            << testing::PrintToString(p[0]) << " -> " << testing::PrintToString(p[1]);
        EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), q), Vector3::Angle(p[0], p[1]), 1e-2f);
    }
}

TEST(QuaternionNormalized, ScalesToUnitLengthAndZeroGivesIdentity) {
    const Quaternion q = Quaternion{1, 2, 3, 4}.normalized();
    EXPECT_NEAR(Quaternion::Dot(q, q), 1.0f, 1e-6f);
    EXPECT_NEAR(q.w / q.x, 4.0f, 1e-5f);
    EXPECT_EQ((Quaternion{0, 0, 0, 0}.normalized()), Quaternion::identity());
}

}  // namespace
}  // namespace swish
