// Growing colliders: a collider whose object's scale eases frame by frame (a
// hoop growing into place) takes its new size at once, for pushing, for
// triggers and for rays, whether it stands on its own or rides a kinematic body.
// A hoop's rim (a ring) grows in place: it is met where it is now, all round.
#include <gtest/gtest.h>

#include <cmath>

#include "physics_fixture.h"
#include "platform/physics/ring_collider.h"

namespace swish::test {
namespace {

struct Case {
    const char* name;
    bool kinematic;  // under a kinematic Rigidbody rather than static
};
const Case kCases[] = {{"static", false}, {"on a kinematic body", true}};

GameObject* MakeGrower(const std::string& name, Vector3 position, bool trigger, bool kinematic) {
    GameObject* go = MakeBox(name, position, {1, 1, 1}, trigger);
    if (kinematic) go->AddComponent<Rigidbody>()->isKinematic = true;
    return go;
}

TEST(Growing, AGrowingTriggerReportsABallOnceWhenItReachesIt) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        World w;
        MakeBox("floor", {0, -1, 0}, {20, 2, 20});
        GameObject* ball = MakeBall("ball", {1.5f, 0.3f, 0}, 0.3f);
        auto* log = ball->AddComponent<Recorder>();
        GameObject* zone = MakeGrower("zone", {0, 0.5f, 0}, true, c.kinematic);
        w.Run(1.0f);  // the ball settles on the floor
        float scale = 0.2f, scaleAtEntry = 0.0f;
        for (int frame = 0; frame < 120; ++frame) {
            scale = std::min(scale * 1.03f, 5.0f);  // 3 % a frame: well past the drift a shape ignores
            zone->transform()->SetLocalScale({scale, 1, scale});
            const size_t before = log->events.size();
            w.Run(kFrame);
            if (log->events.size() > before && scaleAtEntry == 0.0f) scaleAtEntry = scale;
        }
        EXPECT_EQ(log->Others(true), std::vector<std::string>{"zone"});
        // Its edge meets the ball's side at a width of 2 × (1.5 − 0.3) = 2.4.
        EXPECT_NEAR(scaleAtEntry, 2.4f, 0.15f);
    }
}

TEST(Growing, AGrowingPlatformLiftsTheBallOnItAndRaysSeeItsNewSize) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        World w;
        GameObject* platform = MakeGrower("platform", {0, -0.5f, 0}, false, c.kinematic);
        GameObject* ball = MakeBall("ball", {0, 0.3f, 0}, 0.3f);
        w.Run(1.0f);
        EXPECT_NEAR(ball->transform()->position().y, 0.3f, 0.03f);
        // The platform grows upwards about its middle, to three times its height.
        for (float height = 1.0f; height < 3.0f; height = std::min(height * 1.01f, 3.0f)) {
            platform->transform()->SetLocalScale({1, height, 1});
            w.Run(kFrame);
        }
        platform->transform()->SetLocalScale({1, 3, 1});
        w.Run(1.0f);
        // Its top is at y = 1 now. A static platform has no speed to carry the
        // ball up with, so the ball is pushed out as it sinks in, and may come
        // to rest a little sunk; it still stands on the new top.
        EXPECT_NEAR(ball->transform()->position().y, 1.0f + 0.3f, c.kinematic ? 0.03f : 0.1f);
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast(Ray{{2, 0.9f, 0}, {-1, 0, 0}}, hit));
        EXPECT_EQ(hit.collider->gameObject(), platform);
        EXPECT_NEAR(hit.distance, 1.5f, 1e-3f);  // its side is at x = 0.5
    }
}

TEST(Growing, AGrowingRingIsMetWhereItsTubeIsNowAllRound) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        World w;
        GameObject* hoop = GameObject::Create("ring");
        auto* ring = hoop->AddComponent<RingCollider>();
        ring->radius = 0.5f;
        ring->tube = 0.05f;
        if (c.kinematic) hoop->AddComponent<Rigidbody>()->isKinematic = true;
        w.Run(kFrame);
        // Eased up by 1 % a frame to 1.6 times its size, then halfway back down.
        float scale = 1.0f;
        for (float to : {1.6f, 1.3f}) {
            while (scale != to) {
                scale = to > scale ? std::min(scale * 1.01f, to) : std::max(scale * 0.99f, to);
                hoop->transform()->SetLocalScale({scale, scale, scale});
                w.Run(kFrame);
            }
        }
        // Its tube runs round a circle of radius 0.65 now, 0.065 thick: a ray
        // straight down meets its top on every side, and none meets it where it was.
        const float radius = 0.5f * scale, tube = 0.05f * scale;
        auto downAt = [](float x, float z, RaycastHit& hit) { return Physics::Raycast(Ray{{x, 2, z}, {0, -1, 0}}, hit); };
        for (float angle = 0.0f; angle < 360.0f; angle += 37.0f) {
            SCOPED_TRACE(angle);
            const float x = radius * Mathf::Cos(angle * Mathf::Deg2Rad), z = radius * Mathf::Sin(angle * Mathf::Deg2Rad);
            RaycastHit hit;
            ASSERT_TRUE(downAt(x, z, hit));
            EXPECT_EQ(hit.collider->gameObject(), hoop);
            // A ring of straight segments: the tube's middle sags inward by at most 0.9 % of the radius.
            EXPECT_NEAR(hit.point.y, tube, 0.2f * tube);
            EXPECT_FALSE(downAt(x / scale, z / scale, hit)) << "where the tube was at its first size";
            EXPECT_FALSE(downAt(x * 1.6f / scale, z * 1.6f / scale, hit)) << "where it was at its largest";
        }
        // A ball dropped onto the tube lands on it.
        GameObject* ball = MakeBall("ball", {0, 1, radius}, 0.1f);
        auto* log = ball->AddComponent<Recorder>();
        w.Run(0.5f);
        ASSERT_FALSE(log->events.empty());
        EXPECT_EQ(log->events.front().other, "ring");
    }
}

}  // namespace
}  // namespace swish::test
