// A finished side's hoop rising away: the one-time set-up, the push every
// frame, the stand left behind, and the removal above height 100.
#include <gtest/gtest.h>

#include "hoop/hoop_automation.h"
#include "hoop_fixture.h"
#include "platform/physics/ring_collider.h"
#include "platform/render/animator.h"
#include "platform/render/mesh_renderer.h"

namespace swish::test {
namespace {

using HoopDeparture = HoopScene;

TEST_F(HoopDeparture, TheHoopLetsGoOfItsRimAndStandAndRisesStraightUp) {
    const Vector3 place{-2, 0, 9};
    GameObject* hoop = Hoop(PlayerHoopStyle(), place);
    hoop->transform()->SetEulerAngles({0, 180, 0});
    hoop->AddComponent<Animator>();
    auto* automation = hoop->AddComponent<HoopAutomation>();
    Transform* model = hoop->transform()->Find("HoopPivot")->Find("Model");
    Transform* stand = hoop->transform()->Find("Cylinders");
    Transform* foot = hoop->transform()->Find("skateboard");
    const Vector3 standAt = stand->position(), footAt = foot->position();
    const Quaternion turned = hoop->transform()->rotation();

    Frames(30);
    EXPECT_EQ(hoop->transform()->position().y, 0.0f);  // parked until its thrower says so

    automation->Start_Automation = true;
    Frames(1);
    auto* body = hoop->GetComponent<Rigidbody>();
    EXPECT_FALSE(body->isKinematic);
    EXPECT_FALSE(body->useGravity);
    EXPECT_TRUE(body->freezeRotationX && body->freezeRotationY && body->freezeRotationZ);
    EXPECT_EQ(hoop->GetComponent<Animator>(), nullptr);
    // The rim stops colliding; the board's box stays.
    EXPECT_EQ(model->gameObject()->GetComponent<Rigidbody>(), nullptr);
    EXPECT_EQ(model->gameObject()->GetComponent<RingCollider>(), nullptr);
    EXPECT_NE(model->gameObject()->GetComponent<BoxCollider>(), nullptr);
    EXPECT_EQ(stand->parent(), nullptr);
    EXPECT_EQ(foot->parent(), nullptr);

    Seconds(2);
    const Vector3 at = hoop->transform()->position();
    EXPECT_GT(at.y, 5.0f);
    EXPECT_NEAR(at.x, place.x, 1e-3f);
    EXPECT_NEAR(at.z, place.z, 1e-3f);
    EXPECT_LT(Quaternion::Angle(turned, hoop->transform()->rotation()), 0.01f);
    // The stand has not moved.
    EXPECT_NEAR(Vector3::Distance(stand->position(), standAt), 0.0f, 1e-5f);
    EXPECT_NEAR(Vector3::Distance(foot->position(), footAt), 0.0f, 1e-5f);
}

TEST_F(HoopDeparture, ThePushComesOncePerFrameNotOncePerPhysicsStep) {
    // A bare root: no pivot, no model, no stand, no animator are all fine.
    GameObject* hoop = GameObject::Create("Hoop Bot");
    auto* body = hoop->AddComponent<Rigidbody>();
    body->isKinematic = true;
    body->mass = 2.0f;
    hoop->AddComponent<HoopAutomation>()->Start_Automation = true;
    Seconds(1);
    // Each frame pushes 5 N for one 0.02 s step of a 2 kg body: 0.05 units/s a
    // frame. After 60 frames the pushes of the first 59 have acted: 2.95 units/s
    // (once per physics step would give 50 × 0.05 = 2.5).
    EXPECT_NEAR(body->velocity().y, 2.95f, 1e-3f);
    EXPECT_NEAR(body->velocity().x, 0.0f, 1e-6f);
}

TEST_F(HoopDeparture, TheHoopIsRemovedOnceItIsAboveHeight100AndTheStandStays) {
    GameObject* hoop = Hoop(BotHoopStyle(), {3, 0, 6});
    hoop->AddComponent<HoopAutomation>()->Start_Automation = true;
    Ref<GameObject> alive = hoop;
    Ref<GameObject> stand = hoop->transform()->Find("Cylinders")->gameObject();
    Ref<GameObject> foot = hoop->transform()->Find("skateboard")->gameObject();
    float lastSeen = 0;
    int frames = 0;
    while (alive && frames < 60 * 30) {
        lastSeen = alive->transform()->position().y;
        Frames(1);
        ++frames;
    }
    ASSERT_EQ(alive, nullptr) << "still there after " << frames << " frames, at height " << lastSeen;
    // It went in the frame that took it over 100, not before.
    EXPECT_LE(lastSeen, 100.0f);
    EXPECT_GT(lastSeen, 98.0f);
    EXPECT_NE(stand, nullptr);
    EXPECT_NE(foot, nullptr);
    EXPECT_NEAR(stand->transform()->position().x, 3.0f, 1e-5f);
}

}  // namespace
}  // namespace swish::test
