// Rolling: a ball rolls over a floor; one with rolling friction holds it back
// until it stops, rolling all the way rather than sliding, and a ball at rest
// falls asleep soon after and wakes when something hits it.
#include <gtest/gtest.h>

#include <cmath>

#include "physics_fixture.h"

namespace swish::test {
namespace {

constexpr float kRadius = 0.3f;

struct Court {
    World w;
    GameObject* ball = nullptr;
    Rigidbody* body = nullptr;

    // A floor whose top is y = 0, and a ball resting on it with this speed and spin.
    Court(float rollingFriction, Vector3 velocity, Vector3 spin) {
        GameObject* floor = MakeBox("floor", {0, -1, 0}, {200, 2, 200});
        floor->GetComponent<BoxCollider>()->rollingFriction = rollingFriction;
        ball = MakeBall("ball", {0, kRadius, 0}, kRadius, velocity);
        ball->GetComponent<SphereCollider>()->friction = 0.6f;
        body = ball->GetComponent<Rigidbody>();
        body->angularDrag = 0.2f;
        body->SetAngularVelocity(spin);
    }
    float distance() const { return Vector3(ball->transform()->position().x, 0, ball->transform()->position().z).magnitude(); }
};

TEST(Rolling, AFloorWithRollingFrictionStopsARollingOrSpinningBallAndItFallsAsleep) {
    struct Case {
        const char* name;
        float rollingFriction;
        Vector3 velocity, spin;
        bool stops;  // within six seconds
    };
    const Vector3 rolling{3, 0, 0}, rollingSpin{0, 0, -3 / kRadius};  // rolling along +x without sliding
    const Vector3 spinningInPlace{0, 6, 0};
    for (const Case& c : {Case{"rolling on a court floor", 0.1f, rolling, rollingSpin, true},
                          Case{"spinning on the spot on a court floor", 0.1f, {}, spinningInPlace, true},
                          Case{"rolling on a floor without rolling friction", 0.0f, rolling, rollingSpin, false},
                          Case{"spinning on a floor without rolling friction", 0.0f, {}, spinningInPlace, false}}) {
        SCOPED_TRACE(c.name);
        Court court(c.rollingFriction, c.velocity, c.spin);
        // Half a second in it still rolls as a ball does: its spin matches its speed.
        court.w.Run(0.5f);
        const float speed = court.body->velocity().magnitude();
        if (c.velocity.magnitude() > 0) {
            EXPECT_GT(speed, 0.5f);
            EXPECT_NEAR(court.body->angularVelocity().magnitude() * kRadius, speed, 0.2f * speed);
        }
        float stoppedAt = -1, asleepAt = -1;
        for (int frame = 1; frame <= 6 * 60; ++frame) {
            court.w.Run(kFrame);
            const float t = 0.5f + float(frame) * kFrame;
            const bool still = court.body->velocity().magnitude() < 0.05f && court.body->angularVelocity().magnitude() < 0.15f;
            if (still && stoppedAt < 0) stoppedAt = t;
            if (court.body->isSleeping() && asleepAt < 0) asleepAt = t;
        }
        if (!c.stops) {
            EXPECT_LT(stoppedAt, 0.0f);
            EXPECT_FALSE(court.body->isSleeping());
            continue;
        }
        // It comes to rest within a few seconds, having rolled some way, and
        // sleeps within a second of stopping, speed and spin reading zero.
        ASSERT_GT(stoppedAt, 0.0f);
        EXPECT_LT(stoppedAt, 4.0f);
        if (c.velocity.magnitude() > 0) {
            EXPECT_GT(court.distance(), 2.0f);
            EXPECT_LT(court.distance(), 8.0f);
        }
        ASSERT_GT(asleepAt, 0.0f);
        EXPECT_LT(asleepAt - stoppedAt, 1.0f);
        EXPECT_TRUE(court.body->isSleeping());
        EXPECT_EQ(court.body->velocity(), Vector3::zero());
        EXPECT_EQ(court.body->angularVelocity(), Vector3::zero());
        EXPECT_NEAR(court.ball->transform()->position().y, kRadius, 0.02f);
    }
}

TEST(Rolling, ASleepingBallWakesWhenAnotherBallHitsIt) {
    Court court(0.1f, {}, {});
    court.w.Run(1.5f);
    ASSERT_TRUE(court.body->isSleeping());
    const Vector3 rest = court.ball->transform()->position();
    MakeBall("striker", {-3, kRadius, 0}, kRadius, {4, 0, 0});
    court.w.Run(2.0f);
    EXPECT_GT(court.ball->transform()->position().x - rest.x, 0.1f);  // knocked on along the striker's way
    // Setting its speed by hand wakes it as well.
    court.w.Run(3.0f);
    ASSERT_TRUE(court.body->isSleeping());
    court.body->SetVelocity({0, 3, 0});
    court.w.Run(0.1f);
    EXPECT_FALSE(court.body->isSleeping());
    EXPECT_GT(court.ball->transform()->position().y, kRadius + 0.1f);
}

}  // namespace
}  // namespace swish::test
