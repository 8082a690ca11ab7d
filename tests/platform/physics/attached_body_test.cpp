// A collider keeps the body it belongs to between look-ups; every change of
// the hierarchy or of the bodies in it must reach it.
#include <gtest/gtest.h>

#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "platform/scene/engine.h"
#include "platform/scene/game_object.h"

namespace swish {
namespace {

// Gives each test a fresh engine with a scene already open, as GameObject::Create is passed
// neither.
class KeptAnswers : public ::testing::Test {
protected:
    void SetUp() override { engine.scenes().OpenNow("test", nullptr); }
    Engine engine;
};

// The same collider is asked again after each change, so an answer left over from the previous
// look-up would fail the next check.
TEST_F(KeptAnswers, AColliderFindsItsBodyAfterEveryMoveAndChange) {
    GameObject* ball = GameObject::Create("ball");
    GameObject* part = GameObject::Create("part", ball->transform());
    auto* collider = part->AddComponent<SphereCollider>();
    EXPECT_EQ(collider->attachedRigidbody(), nullptr) << "static to begin with";

    auto* outer = ball->AddComponent<Rigidbody>();
    EXPECT_EQ(collider->attachedRigidbody(), outer) << "a body was added above it";
    auto* own = part->AddComponent<Rigidbody>();
    EXPECT_EQ(collider->attachedRigidbody(), own) << "its own object comes first";

    GameObject* cart = GameObject::Create("cart");
    auto* cartBody = cart->AddComponent<Rigidbody>();
    Destroy(own);
    // The removal is checked after a frame has run, while added bodies and new parents must show
    // at once.
    engine.Frame(0.01f);
    EXPECT_EQ(collider->attachedRigidbody(), outer) << "its own body was removed";
    part->transform()->SetParent(cart->transform());
    EXPECT_EQ(collider->attachedRigidbody(), cartBody) << "moved under another body";
    // Both remaining bodies still exist, but neither is on the part or above it, so the collider
    // is static again.
    part->transform()->SetParent(nullptr);
    EXPECT_EQ(collider->attachedRigidbody(), nullptr);
}

}  // namespace
}  // namespace swish
