// Surfaces: how high a dropped ball comes back up depends on both bounciness
// values (their product), and a dead surface stops it.
#include <gtest/gtest.h>

#include <algorithm>

#include "physics_fixture.h"

namespace swish::test {
namespace {

// Drops a ball from 3 units onto a floor and returns the top of its first rebound.
float ReboundHeight(float ballBounce, float floorBounce) {
    World w;
    GameObject* floor = MakeBox("floor", {0, -0.5f, 0}, {10, 1, 10});
    floor->GetComponent<BoxCollider>()->bounciness = floorBounce;
    GameObject* ball = GameObject::Create("ball");
    ball->transform()->SetPosition({0, 3.3f, 0});
    ball->AddComponent<Rigidbody>();
    auto* sphere = ball->AddComponent<SphereCollider>();
    sphere->radius = 0.3f;
    sphere->bounciness = ballBounce;
    bool landed = false;
    float top = 0;
    for (int i = 0; i < 60 * 4; ++i) {
        w.Run(1.0f / 60.0f);
        const float y = ball->transform()->position().y - 0.3f;  // the ball's lowest point
        if (!landed && y < 0.05f) landed = true;
        if (landed) top = std::max(top, y);
    }
    return top;
}

TEST(Surfaces, TheReboundGrowsWithTheCombinedBouncinessAndNeverGainsHeight) {
    // Combined values 0.3, 0.5 and 0.765: each comes back higher than the last,
    // and none above where it fell from. (The sweep that keeps fast balls from
    // tunnelling takes some speed at the contact, so heights stay under e² · h.)
    const float low = ReboundHeight(0.6f, 0.5f), middle = ReboundHeight(1.0f, 0.5f), high = ReboundHeight(0.85f, 0.9f);
    EXPECT_GT(low, 0.05f);
    EXPECT_GT(middle, low * 1.3f);
    EXPECT_GT(high, middle * 1.3f);
    EXPECT_LT(high, 3.0f * 0.765f * 0.765f + 0.1f);
}

TEST(Surfaces, ADeadSurfaceStopsTheBall) {
    EXPECT_LT(ReboundHeight(0.85f, 0.0f), 0.05f);
    EXPECT_LT(ReboundHeight(0.0f, 0.9f), 0.05f);
}

}  // namespace
}  // namespace swish::test
