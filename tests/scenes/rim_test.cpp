// The rim stops the fastest ball of any shipped level. The rim is a ring of
// capsules and a slow ball is not swept between steps, so these shots check
// that no ball, at the speed of the fastest throw any level asks for (with a
// margin), slips through the tube between two steps, from any side, at any
// point of the ring and whatever moment of a step it arrives at; and that the
// hole stays a hole.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/math/quaternion.h"
#include "platform/physics/physics_fixture.h"
#include "platform/physics/ring_collider.h"
#include "scenes/ball_prefab.h"
#include "scenes/build_list.h"
#include "scenes/hoop_geometry.h"
#include "throwing/throwing_velocity_to_reach_the_target.h"

namespace swish {
namespace {

using namespace HoopGeometry;

constexpr float kSpeedMargin = 1.25f;

// What the shipped levels ask of the rim at their hardest: the fastest ball
// (launch or arrival, flat shot or lob, onto any aim point of any hoop, the
// player's or the bot's), the smallest ball and the thinnest rim.
struct Extremes {
    float fastest = 0;
    float smallestBall = 100;
    float smallestHoop = 100;
};

Extremes ShippedExtremes() {
    const GameBuild build = LoadGameBuild(std::string(SWISH_SOURCE_DIR) + "/assets", false);
    Extremes e;
    auto shot = [&](Vector3 from, Vector3 to) {
        for (bool fast : {false, true}) {
            const Vector3 v = ThrowingVelocityToReachTheTarget::CalculateVelocity(from, to, Vector3::zero(), fast);
            // On arrival: what the fall from the launch height added (or the climb took).
            const float arrival2 = v.sqrMagnitude() + 2.0f * 9.81f * (from.y - to.y);
            e.fastest = std::max({e.fastest, v.magnitude(), std::sqrt(std::max(arrival2, 0.0f))});
        }
    };
    for (const LevelData& level : build.levels) {
        e.smallestBall = std::min(e.smallestBall, level.BallScale);
        std::vector<Placement> hoops = level.course;
        if (level.ApplyFinalHoop) hoops.push_back(level.finalHoop);
        for (const Placement& p : hoops) {
            e.smallestHoop = std::min(e.smallestHoop, p.scale);
            const Quaternion turn = Quaternion::Euler(p.euler);
            shot(level.throwPoint, p.position + turn * (kAimPoint * p.scale));
            if (!level.bot) continue;
            // The bot's course is the player's mirrored in x = 0.
            const Vector3 mirrored{-p.position.x, p.position.y, p.position.z};
            for (const auto* points : {&level.bot->hoopAimPoints, &level.bot->finalAimPoints})
                for (const AimPoint& a : *points) shot(level.bot->throwPoint, mirrored + turn * (a.offset * p.scale));
        }
    }
    return e;
}

// A hoop's rim as the prefab builds it, on a kinematic body, scaled.
GameObject* MakeRim(float scale) {
    GameObject* model = GameObject::Create("Model");
    model->transform()->SetLocalScale(Vector3::one() * scale);
    auto* body = model->AddComponent<Rigidbody>();
    body->isKinematic = true;
    body->useGravity = false;
    auto* rim = model->AddComponent<RingCollider>();
    rim->radius = kRimRadius;
    rim->tube = kRimTube;
    rim->segments = kRimSegments;
    rim->bounciness = 0.55f;
    return model;
}

TEST(Rim, TheFastestBallOfAnyShippedLevelBouncesOffTheTubeFromEverySide) {
    const Extremes e = ShippedExtremes();
    ASSERT_GT(e.fastest, 5.0f) << "the levels' throws were not found";
    const float speed = e.fastest * kSpeedMargin;
    const float ball = kBallRadius * e.smallestBall;
    const float ring = kRimRadius * e.smallestHoop;

    struct Side {
        const char* what;
        Vector3 (*direction)(Vector3 outward);  // the ball's heading, from the point's outward direction
    };
    const Side sides[] = {
        {"dropping onto the tube", [](Vector3) { return Vector3{0, -1, 0}; }},
        {"rising into it from below", [](Vector3) { return Vector3{0, 1, 0}; }},
        {"flat from outside the ring", [](Vector3 out) { return -out; }},
        {"flat from inside the ring", [](Vector3 out) { return out; }},
        {"steeply down from outside", [](Vector3 out) { return (Vector3{0, -1, 0} - out).normalized(); }},
    };
    // At a joint of two capsules and in the middle of one.
    const float angles[] = {0.0f, Mathf::PI / float(kRimSegments)};
    constexpr int kPhases = 6;  // where within a step the ball arrives

    for (const Side& side : sides)
        for (float angle : angles)
            for (int phase = 0; phase < kPhases; ++phase) {
                SCOPED_TRACE(testing::Message() << side.what << ", at " << angle << " rad, phase " << phase);
                test::World w;
                Physics::SetGravity({0, 0, 0});  // straight lines: the speed is all that matters
                MakeRim(e.smallestHoop);
                const Vector3 outward{std::cos(angle), 0, std::sin(angle)};
                const Vector3 tube = outward * ring;
                const Vector3 heading = side.direction(outward);
                const float lead = 1.0f + speed * 0.02f * float(phase) / kPhases;
                GameObject* go = test::MakeBall("ball", tube - heading * (lead + ball), ball, heading * speed);
                auto* log = go->AddComponent<test::Recorder>();
                w.Run(0.5f);
                const bool hitRim = std::any_of(log->events.begin(), log->events.end(), [](const auto& ev) {
                    return !ev.trigger && ev.kind == ColliderKind::Ring;
                });
                EXPECT_TRUE(hitRim) << "the ball never touched the rim";
                // Still on the side it came from.
                const float past = Vector3::Dot(go->transform()->position() - tube, heading);
                EXPECT_LT(past, 0.0f) << "the ball went through the tube";
            }
}

TEST(Rim, ABallDownTheMiddlePassesWithoutATouchSlowOrFast) {
    const Extremes e = ShippedExtremes();
    for (float speed : {2.0f, e.fastest * kSpeedMargin}) {
        SCOPED_TRACE(testing::Message() << "at " << speed << " units/s");
        test::World w;
        Physics::SetGravity({0, 0, 0});
        MakeRim(1.0f);
        GameObject* go = test::MakeBall("ball", {0, 2.0f, 0}, kBallRadius, {0, -speed, 0});
        auto* log = go->AddComponent<test::Recorder>();
        w.Run(4.0f / speed + 0.2f);
        EXPECT_TRUE(log->events.empty()) << "the ball touched " << log->events.front().other;
        EXPECT_LT(go->transform()->position().y, -2.0f);
        EXPECT_NEAR(go->transform()->position().x, 0.0f, 1e-4f);
    }
}

}  // namespace
}  // namespace swish
