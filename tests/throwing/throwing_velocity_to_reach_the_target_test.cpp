#include "throwing/throwing_velocity_to_reach_the_target.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace swish {
namespace {

using Solver = ThrowingVelocityToReachTheTarget;

std::string Show(Vector3 v) {
    return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) + ")";
}

// The same ballistics worked in double precision with the textbook formulas: apex H
// above the ball, vy = sqrt(2 g H), the later root of the vertical motion for the
// flight time, the horizontal speed along atan2(dz, dx).
struct Reference {
    double vx, vy, vz, flightTime;
};

Reference ReferenceLaunch(Vector3 o, Vector3 p, bool isFast, double g = 9.81) {
    const double dx = p.x - o.x, dy = p.y - o.y, dz = p.z - o.z;
    const double D = std::hypot(dx, dz);
    const double H = std::max(0.0, dy + D / (isFast ? 30.0 : 5.0));
    const double vy = std::sqrt(2.0 * g * H);
    const double T = (vy + std::sqrt(std::max(0.0, vy * vy - 2.0 * g * dy))) / g;
    const double heading = std::atan2(dz, dx);
    return {D / T * std::cos(heading), vy, D / T * std::sin(heading), T};
}

// Where a ball launched from o with velocity v is after t seconds under gravity g.
Vector3 Flight(Vector3 o, Vector3 v, float t, float g = 9.81f) {
    return {o.x + v.x * t, o.y + v.y * t - 0.5f * g * t * t, o.z + v.z * t};
}

struct StillCase {
    const char* name;
    Vector3 object, target;
    bool isFast;
    bool quoted;            // figures below were given with the rules of the throw
    Vector3 approximately;  // the quoted velocity, to two or three digits
    float flightTime;       // the quoted flight time, 0 where none was quoted
};

class StillTarget : public testing::TestWithParam<StillCase> {};

TEST_P(StillTarget, MatchesTheBallisticsAndLandsOnTheTarget) {
    const StillCase& c = GetParam();
    const Vector3 v = Solver::CalculateVelocity(c.object, c.target, Vector3::zero(), c.isFast);
    const Reference r = ReferenceLaunch(c.object, c.target, c.isFast);
    EXPECT_NEAR(v.x, r.vx, 1e-3) << Show(v);
    EXPECT_NEAR(v.y, r.vy, 1e-3) << Show(v);
    EXPECT_NEAR(v.z, r.vz, 1e-3) << Show(v);
    if (c.quoted) {
        // At the precision they were quoted.
        EXPECT_NEAR(v.x, c.approximately.x, 0.006f) << Show(v);
        EXPECT_NEAR(v.y, c.approximately.y, 0.006f) << Show(v);
        EXPECT_NEAR(v.z, c.approximately.z, 0.006f) << Show(v);
        if (c.flightTime > 0.0f) {
            EXPECT_NEAR(r.flightTime, c.flightTime, 0.006);
        }
    }
    // The ball passes through the target at the flight time, falling (or at its apex).
    const Vector3 there = Flight(c.object, v, static_cast<float>(r.flightTime));
    EXPECT_NEAR(there.x, c.target.x, 1e-3f) << Show(there);
    EXPECT_NEAR(there.y, c.target.y, 1e-3f) << Show(there);
    EXPECT_NEAR(there.z, c.target.z, 1e-3f) << Show(there);
    EXPECT_LE(v.y - 9.81f * static_cast<float>(r.flightTime), 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    Table, StillTarget,
    testing::Values(
        // H = 2, a high lob onto a hoop 10 units away.
        StillCase{"Lob", {0, 0, 0}, {10, 0, 0}, false, true, {7.83f, 6.26f, 0}, 1.28f},
        // H = 1/3, the flat fast shot over the same distance.
        StillCase{"Fast", {0, 0, 0}, {10, 0, 0}, true, true, {19.18f, 2.56f, 0}, 0.52f},
        // Straight back (heading 270) and up.
        StillCase{"BackAndUp", {0, 0, 0}, {0, 3, -4}, false, true, {0, 8.63f, -3.12f}, 0},
        // Far below: the apex would sit under the ball, so it leaves horizontally.
        StillCase{"FarBelow", {0, 0, 0}, {4, -5, 0}, false, true, {3.96f, 0, 0}, 1.01f},
        // Straight above: the apex is the target itself.
        StillCase{"StraightAbove", {0, 0, 0}, {0, 2, 0}, false, true, {0, 6.26f, 0}, 0},
        // Away from the origin, in each horizontal quadrant.
        StillCase{"FromAThrowPoint", {1, 1.5f, -2}, {-3, 4, 6}, false, false, {}, 0},
        StillCase{"FastFromAThrowPoint", {1, 1.5f, -2}, {6, 3, -9}, true, false, {}, 0}),
    [](const testing::TestParamInfo<StillCase>& info) { return std::string(info.param.name); });

TEST(ThrowingVelocity, AxisTargetsGiveExactZerosOffTheAxis) {
    // Sine and cosine of 270 degrees leave a rounding residue in x; it must come out
    // as exactly 0, not as a tiny sideways drift.
    const Vector3 back = Solver::CalculateVelocity({0, 0, 0}, {0, 3, -4}, Vector3::zero(), false);
    EXPECT_EQ(back.x, 0.0f);
    EXPECT_LT(back.z, 0.0f);
    const Vector3 below = Solver::CalculateVelocity({0, 0, 0}, {4, -5, 0}, Vector3::zero(), false);
    EXPECT_EQ(below.y, 0.0f);
    EXPECT_EQ(below.z, 0.0f);
    const Vector3 above = Solver::CalculateVelocity({0, 0, 0}, {0, 2, 0}, Vector3::zero(), false);
    EXPECT_EQ(above.x, 0.0f);
    EXPECT_EQ(above.z, 0.0f);
    EXPECT_NEAR(above.y, 6.264f, 1e-3f);
    // Straight above at any height: exactly vertical, just fast enough to get there
    // (vy^2 often rounds to a hair below 2 g h; no NaN may come of it).
    for (int i = 1; i <= 100; ++i) {
        const float h = 0.05f * static_cast<float>(i);
        const Vector3 up = Solver::CalculateVelocity({0, 1, 0}, {0, 1 + h, 0}, Vector3::zero(), false);
        ASSERT_EQ(up.x, 0.0f) << h;
        ASSERT_EQ(up.z, 0.0f) << h;
        ASSERT_NEAR(up.y, std::sqrt(2.0f * 9.81f * h), 1e-4f) << h;
    }
    // Heading 180: straight along -x.
    const Vector3 left = Solver::CalculateVelocity({0, 0, 0}, {-1, 0, 0}, Vector3::zero(), false);
    EXPECT_LT(left.x, 0.0f);
    EXPECT_EQ(left.z, 0.0f);
    // Heading 90: straight along +z.
    const Vector3 ahead = Solver::CalculateVelocity({0, 0, 0}, {0, 0, 7}, Vector3::zero(), true);
    EXPECT_EQ(ahead.x, 0.0f);
    EXPECT_GT(ahead.z, 0.0f);
}

TEST(ThrowingVelocity, HorizontalVelocityPointsAtTheTargetInEveryQuadrant) {
    const Vector3 targets[] = {{3, 0, 1}, {-3, 0, 1}, {-3, 0, -1}, {3, 0, -1}, {1, 2, 5},
                               {-0.2f, 1, 8}, {-6, -1, -0.5f}, {0.5f, 0, -9}, {1e-3f, 0, 4}, {-4, 0, 1e-3f}};
    for (Vector3 target : targets) {
        const Vector3 v = Solver::CalculateVelocity({0, 0, 0}, target, Vector3::zero(), false);
        const float along = std::hypot(v.x, v.z);
        const float distance = std::hypot(target.x, target.z);
        // Components below 0.0001 are snapped to 0, hence the tolerance.
        EXPECT_NEAR(v.x / along, target.x / distance, 1e-4f) << Show(target);
        EXPECT_NEAR(v.z / along, target.z / distance, 1e-4f) << Show(target);
    }
}

TEST(ThrowingVelocity, UsesOnlyTheVerticalPartOfGravity) {
    const Vector3 o{0, 1, 0}, p{5, 2, 3};
    const Vector3 standard = Solver::CalculateVelocity(o, p, Vector3::zero(), false);
    EXPECT_EQ(standard, Solver::CalculateVelocity(o, p, Vector3::zero(), false, {0, -9.81f, 0}));
    EXPECT_EQ(standard, Solver::CalculateVelocity(o, p, Vector3::zero(), false, {2, -9.81f, -4}));
    // Stronger gravity: a faster launch that still lands on the target.
    const Vector3 heavy = Solver::CalculateVelocity(o, p, Vector3::zero(), false, {0, -20, 0});
    const Reference r = ReferenceLaunch(o, p, false, 20.0);
    EXPECT_NEAR(heavy.y, r.vy, 1e-3);
    EXPECT_GT(heavy.y, standard.y);
    const Vector3 there = Flight(o, heavy, static_cast<float>(r.flightTime), 20.0f);
    EXPECT_NEAR((there - p).magnitude(), 0.0f, 1e-3f) << Show(there);
}

TEST(ThrowingVelocity, MovingTargetIsLedByOneStep) {
    const Vector3 o{0, 0, 0}, p{10, 0, 0};
    const Vector3 still = Solver::CalculateVelocity(o, p, Vector3::zero(), false);
    // The hoop slides sideways (and a little up) at 1 unit per second. The first
    // solution flies 10 / 7.83 = 1.277 s, so the aim moves on by the velocity times that.
    const Vector3 hoopVelocity{0, 0.5f, 1};
    const float firstFlight = 10.0f / std::hypot(still.x, still.z);
    EXPECT_NEAR(firstFlight, 1.2771f, 1e-3f);
    const Vector3 lead = p + hoopVelocity * firstFlight;
    const Vector3 led = Solver::CalculateVelocity(o, p, hoopVelocity, false);
    const Vector3 aimedAtLead = Solver::CalculateVelocity(o, lead, Vector3::zero(), false);
    EXPECT_NEAR(led.x, aimedAtLead.x, 1e-4f);
    EXPECT_NEAR(led.y, aimedAtLead.y, 1e-4f);
    EXPECT_NEAR(led.z, aimedAtLead.z, 1e-4f);
    const Reference r = ReferenceLaunch(o, lead, false);
    EXPECT_NEAR(led.x, r.vx, 1e-3);
    EXPECT_NEAR(led.y, r.vy, 1e-3);
    EXPECT_NEAR(led.z, r.vz, 1e-3);

    // One step only: the led shot flies longer than the first one, and the hoop has
    // moved on farther by the time the ball arrives, but that is not chased.
    const float secondFlight = static_cast<float>(r.flightTime);
    ASSERT_GT(secondFlight, firstFlight + 0.01f);
    const Vector3 hoopAtArrival = p + hoopVelocity * secondFlight;
    const Vector3 ballAtArrival = Flight(o, led, secondFlight);
    EXPECT_NEAR((ballAtArrival - lead).magnitude(), 0.0f, 1e-3f) << Show(ballAtArrival);
    EXPECT_GT((ballAtArrival - hoopAtArrival).magnitude(), 0.01f);
}

TEST(ThrowingVelocity, TargetSpeedOfAThousandthOrLessIsIgnored) {
    const Vector3 o{0, 0.5f, -1}, p{2, 3, 8};
    const Vector3 still = Solver::CalculateVelocity(o, p, Vector3::zero(), false);
    EXPECT_EQ(Solver::CalculateVelocity(o, p, {0, 0, 0.001f}, false), still);
    EXPECT_EQ(Solver::CalculateVelocity(o, p, {0.0006f, 0, -0.0008f}, false), still);
    EXPECT_EQ(Solver::CalculateVelocity(o, p, {-0.0005f, 0.0005f, 0}, false), still);
    // Just above the threshold the aim point moves.
    EXPECT_NE(Solver::CalculateVelocity(o, p, {0, 0, 0.0011f}, false), still);
    EXPECT_NE(Solver::CalculateVelocity(o, p, {0, 0.0011f, 0}, false), still);
}

TEST(ThrowingVelocity, DegenerateAimsGiveFiniteVelocities) {
    // No throw aims at the ball itself or leads a hoop straight overhead; should one,
    // the answer is a defined velocity, not NaN: the ball is dropped, or thrown at the
    // hoop where it is.
    const Vector3 o{1, 2, 3};
    EXPECT_EQ(Solver::CalculateVelocity(o, o, Vector3::zero(), false), Vector3::zero());
    EXPECT_EQ(Solver::CalculateVelocity(o, o, {1, 0, 0}, true), Vector3::zero());
    const Vector3 overhead{1, 5, 3};
    const Vector3 still = Solver::CalculateVelocity(o, overhead, Vector3::zero(), false);
    EXPECT_EQ(Solver::CalculateVelocity(o, overhead, {1, 0, 1}, false), still);
    EXPECT_TRUE(std::isfinite(still.y));
    EXPECT_GT(still.y, 0.0f);
}

}  // namespace
}  // namespace swish
