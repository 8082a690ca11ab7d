// Ray casts: closest hit, layer masks, triggers, the normal facing the origin,
// rays that start inside, scaled shapes, meshes.
#include <gtest/gtest.h>

#include "physics_fixture.h"
#include "platform/physics/capsule_collider.h"

namespace swish::test {
namespace {

TEST(Raycast, FindsTheClosestColliderTheMaskAndTriggerSettingsAllow) {
    World w;
    // Along the z axis from the origin: a box on layer 8, a trigger, then two plain boxes.
    MakeBox("masked", {0, 0, 2}, {1, 1, 1})->SetLayer(8);
    MakeBox("zone", {0, 0, 3}, {1, 1, 1}, true);
    MakeBox("near", {0, 0, 5}, {1, 1, 1});
    MakeBox("far", {0, 0, 10}, {1, 1, 1});
    // A sphere of radius 0.5 on an object scaled by 2.
    GameObject* ball = GameObject::Create("ball");
    ball->transform()->SetPosition({3, 0, 5});
    ball->transform()->SetLocalScale({2, 2, 2});
    ball->AddComponent<SphereCollider>();
    // An upright capsule 2 long, its centre set 1 above its object.
    GameObject* post = GameObject::Create("post");
    post->transform()->SetPosition({-3, 0, 5});
    auto* capsule = post->AddComponent<CapsuleCollider>();
    capsule->center = {0, 1, 0};
    capsule->radius = 0.25f;
    // A ring lying flat, 8 up: tube 0.1 thick at radius 1, on a kinematic body.
    GameObject* rim = GameObject::Create("rim");
    rim->transform()->SetPosition({0, 8, 20});
    SetTorus(rim->AddComponent<MeshCollider>(), 1.0f, 0.1f, 48, 16);
    rim->AddComponent<Rigidbody>()->isKinematic = true;

    const int notLayer8 = Physics::kAllLayers & ~(1 << 8);
    struct Case {
        const char* name;
        Vector3 origin, direction;
        float maxDistance;
        int mask;
        bool hitTriggers;
        const char* expected;  // nullptr: no hit
        float distance;
        Vector3 normal;
        float normalTolerance = 0.02f;  // the ring is faceted
    };
    const float inf = Physics::kInfinity;
    const Case cases[] = {
        {"the closest of everything", {0, 0, 0}, {0, 0, 1}, inf, Physics::kAllLayers, true, "masked", 1.5f, {0, 0, -1}},
        {"a mask leaves out layer 8", {0, 0, 0}, {0, 0, 1}, inf, notLayer8, true, "zone", 2.5f, {0, 0, -1}},
        {"triggers left out", {0, 0, 0}, {0, 0, 1}, inf, notLayer8, false, "near", 4.5f, {0, 0, -1}},
        {"too short to reach", {0, 0, 0}, {0, 0, 1}, 4.0f, notLayer8, false, nullptr, 0, {}},
        {"from the far side", {0, 0, 20}, {0, 0, -1}, inf, notLayer8, false, "far", 9.5f, {0, 0, 1}},
        {"starting inside a box", {0, 0, 5}, {0, 0, 1}, inf, notLayer8, false, "far", 4.5f, {0, 0, -1}},
        {"a scaled sphere head on", {3, 0, 0}, {0, 0, 1}, inf, Physics::kAllLayers, true, "ball", 4.0f, {0, 0, -1}},
        {"a scaled sphere from the side", {10, 0, 5}, {-1, 0, 0}, inf, Physics::kAllLayers, true, "ball", 6.0f, {1, 0, 0}},
        {"starting inside the sphere", {3, 0, 5}, {0, 0, 1}, inf, Physics::kAllLayers, true, nullptr, 0, {}},
        {"a capsule from above", {-3, 5, 5}, {0, -1, 0}, inf, Physics::kAllLayers, true, "post", 3.0f, {0, 1, 0}},
        {"a ring's tube from above", {1, 12, 20}, {0, -1, 0}, inf, Physics::kAllLayers, true, "rim", 3.9f, {0, 1, 0}, 0.25f},
        {"through the ring's hole", {0, 12, 20}, {0, -1, 0}, inf, Physics::kAllLayers, true, nullptr, 0, {}},
        {"starting inside the ring's tube", {1, 8, 20}, {0, -1, 0}, inf, Physics::kAllLayers, true, nullptr, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RaycastHit hit;
        const bool found = Physics::Raycast(Ray(c.origin, c.direction), hit, c.maxDistance, c.mask, c.hitTriggers);
        if (!c.expected) {
            EXPECT_FALSE(found) << "hit " << hit.gameObject()->name;
            continue;
        }
        ASSERT_TRUE(found);
        EXPECT_EQ(hit.gameObject()->name, c.expected);
        EXPECT_NEAR(hit.distance, c.distance, 2e-3f);
        const Vector3 expectedPoint = c.origin + c.direction * c.distance;
        EXPECT_LT((hit.point - expectedPoint).magnitude(), 2e-3f);
        EXPECT_LT((hit.normal - c.normal).magnitude(), c.normalTolerance);
    }
}

TEST(Raycast, SeesObjectsWhereTheyAreNowAndNotOnceInactive) {
    World w;
    GameObject* target = MakeBox("target", {0, 0, 5}, {1, 1, 1});
    w.engine.Frame(kFrame);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Ray({0, 0, 0}, {0, 0, 1}), hit));
    EXPECT_NEAR(hit.distance, 4.5f, 2e-3f);

    target->transform()->SetPosition({0, 0, 8});  // moved since the last step
    ASSERT_TRUE(Physics::Raycast(Ray({0, 0, 0}, {0, 0, 1}), hit));
    EXPECT_NEAR(hit.distance, 7.5f, 2e-3f);

    target->SetActive(false);
    EXPECT_FALSE(Physics::Raycast(Ray({0, 0, 0}, {0, 0, 1})));
}

}  // namespace
}  // namespace swish::test
