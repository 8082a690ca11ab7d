// Growing colliders: a collider whose object's scale eases frame by frame (a
// hoop growing into place) takes its new size at once, for pushing, for
// triggers and for rays, whether it stands on its own or rides a kinematic body.
#include <gtest/gtest.h>

#include <cmath>

#include "physics_fixture.h"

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

}  // namespace
}  // namespace swish::test
