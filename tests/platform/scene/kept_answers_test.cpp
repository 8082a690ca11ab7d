// What the engine keeps instead of working out again: world poses, the active
// flag of a hierarchy and component look-ups (a collider's body is in the
// physics tests). Each is read
// first (so that it is kept), then something above it, beside it or on it
// changes, and the answer must be the one a fresh walk would give.
#include <gtest/gtest.h>

#include <functional>

#include "platform/scene/behaviour.h"
#include "platform/scene/engine.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"

namespace swish {
namespace {

// Builds small hierarchies and component sets, asks the engine for a derived answer, changes
// something, and asks again. Poses are compared with WalkedPosition, which uses nothing but local
// values and parent links and so cannot pick up a stale world pose; flags and look-ups are
// compared with what the steps of the test imply. The fixture opens a scene before a test creates
// its objects. Where something is destroyed, a frame must run before it is expected gone.
class KeptAnswers : public ::testing::Test {
protected:
    void SetUp() override { engine.scenes().OpenNow("test", nullptr); }
    Engine engine;
};

// The world position of t's origin, composed from the local values up the chain.
Vector3 WalkedPosition(const Transform* t) {
    // Works from the leaf up: p starts as the leaf's own origin, and each turn of the loop scales,
    // turns and then shifts it into the parent's space. Shifting first would scale and turn the
    // offset too. A leaf at (0,0,2) under `other` at (-4,0,0), turned about z, gives (0,0,2) and
    // then (-4,0,2).
    Vector3 p = Vector3::zero();
    for (; t; t = t->parent())
        p = t->localPosition() + t->localRotation() * Vector3::Scale(t->localScale(), p);
    return p;
}

void ExpectNear(Vector3 a, Vector3 b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 1e-4f) << what;
    EXPECT_NEAR(a.y, b.y, 1e-4f) << what;
    EXPECT_NEAR(a.z, b.z, 1e-4f) << what;
}

TEST_F(KeptAnswers, AWorldPoseFollowsEveryChangeAboveItAfterItWasRead) {
    struct Case {
        const char* what;
        std::function<void(Transform& top, Transform& middle, Transform& leaf, Transform& other)> change;
    };
    const Case cases[] = {
        {"the top moves", [](Transform& top, Transform&, Transform&, Transform&) { top.SetPosition({5, 0, -2}); }},
        {"the top turns", [](Transform& top, Transform&, Transform&, Transform&) { top.SetLocalEulerAngles({0, 90, 0}); }},
        {"the middle grows", [](Transform&, Transform& middle, Transform&, Transform&) { middle.SetLocalScale({2, 3, 2}); }},
        {"the middle turns about the world", [](Transform&, Transform& middle, Transform&, Transform&) {
             middle.Rotate({0, 0, 1}, 45, Space::World);
         }},
        {"the leaf moves to another parent, keeping its local pose",
         [](Transform&, Transform&, Transform& leaf, Transform& other) { leaf.SetParent(&other, false); }},
        {"the leaf's parent goes, and it becomes a root", [](Transform&, Transform&, Transform& leaf, Transform&) {
             // Only the link is cut; the middle stays in the scene. With false the local (0,0,2)
             // is kept, so that becomes the leaf's world position.
             leaf.SetParent(nullptr, false);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Transform& top = *GameObject::Create("top")->transform();
        Transform& middle = *GameObject::Create("middle", &top)->transform();
        Transform& leaf = *GameObject::Create("leaf", &middle)->transform();
        Transform& other = *GameObject::Create("other")->transform();
        top.SetLocalPosition({1, 2, 3});
        middle.SetLocalPosition({0, 1, 0});
        middle.SetLocalEulerAngles({30, 0, 0});
        leaf.SetLocalPosition({0, 0, 2});
        other.SetLocalPosition({-4, 0, 0});
        other.SetLocalEulerAngles({0, 0, 90});

        ExpectNear(leaf.position(), WalkedPosition(&leaf), "before");
        // The matrices are kept too once read; the pose is read again first
        // below, and the matrices after it must not be the old ones.
        const Vector3 probe{1, 0, 0};
        const Vector3 probeBefore = leaf.TransformPoint(probe);
        ExpectNear(leaf.InverseTransformPoint(probeBefore), probe, "a point there and back, before");
        // Taken after the reads above and right before the change, so a difference later on comes
        // from the change and not from a first read.
        const std::uint64_t version = leaf.poseVersion();
        const std::uint64_t sideVersion = other.poseVersion();
        c.change(top, middle, leaf, other);
        ExpectNear(leaf.position(), WalkedPosition(&leaf), "after");
        const Vector3 probeAfter = leaf.TransformPoint(probe);
        // The formula holds because no case turns the leaf itself below a non-uniform scale, which
        // would skew the offset. With the middle scaled by (2,3,2) the probe becomes (2,0,0),
        // which the middle's turn about x leaves as it is.
        ExpectNear(probeAfter, WalkedPosition(&leaf) + leaf.rotation() * Vector3::Scale(leaf.lossyScale(), probe),
                   "a point");
        ExpectNear(leaf.InverseTransformPoint(probeAfter), probe, "a point there and back, after");
        EXPECT_NE(leaf.poseVersion(), version) << "whoever keeps the old pose must hear of the change";
        // Holds even when the leaf moves under `other`: gaining a child does not alter the
        // parent's own pose.
        EXPECT_EQ(other.poseVersion(), sideVersion) << "a transform the change does not reach keeps its pose";
    }
}

TEST_F(KeptAnswers, NothingChangedNothingToRedo) {
    Transform& top = *GameObject::Create("top")->transform();
    Transform& leaf = *GameObject::Create("leaf", &top)->transform();
    top.SetLocalPosition({1, 2, 3});
    const std::uint64_t version = leaf.poseVersion();
    top.SetLocalPosition({1, 2, 3});  // the same value again
    // The top is neither turned nor scaled, so the way back to a local position is (1,2,3) -
    // (1,2,3), exactly zero, and rounding cannot pass for a change.
    leaf.SetPositionAndRotation(leaf.position(), leaf.rotation());
    EXPECT_EQ(leaf.poseVersion(), version);
}

TEST_F(KeptAnswers, TheActiveFlagOfAHierarchyFollowsFlagsAndParents) {
    GameObject* top = GameObject::Create("top");
    GameObject* middle = GameObject::Create("middle", top->transform());
    GameObject* leaf = GameObject::Create("leaf", middle->transform());
    GameObject* away = GameObject::Create("away");
    ASSERT_TRUE(leaf->activeInHierarchy());

    top->SetActive(false);
    EXPECT_FALSE(middle->activeInHierarchy());
    EXPECT_FALSE(leaf->activeInHierarchy());
    EXPECT_EQ(GameObject::Find("leaf"), nullptr);
    // The middle is already inactive through the top, so just its own flag changes here. That flag
    // must still count once the top is back on.
    middle->SetActive(false);
    top->SetActive(true);
    EXPECT_FALSE(leaf->activeInHierarchy()) << "its own parent is still off";

    leaf->transform()->SetParent(away->transform());
    EXPECT_TRUE(leaf->activeInHierarchy()) << "moved under an active parent";
    away->SetActive(false);
    EXPECT_FALSE(leaf->activeInHierarchy());
    leaf->transform()->SetParent(nullptr);
    EXPECT_TRUE(leaf->activeInHierarchy()) << "a root of its own";
    EXPECT_EQ(GameObject::Find("leaf"), leaf);

    // A clone of an inactive child, put under an active parent, is as inactive as its original.
    GameObject* clone = Instantiate(middle, top->transform());
    EXPECT_FALSE(clone->activeInHierarchy());
    clone->SetActive(true);
    EXPECT_TRUE(clone->activeInHierarchy());

    // The clone was switched on above, so Find would see it if it survived: null means it went
    // with its parent, not that it is hidden.
    Destroy(top);
    engine.Frame(0.01f);
    EXPECT_EQ(GameObject::Find("middle(Clone)"), nullptr);
}

class Marker : public Behaviour {};
class Part : public Component {};
class Wheel : public Part {};
class Sail : public Part {};

TEST_F(KeptAnswers, AComponentLookUpSeesComponentsAddedAndRemovedAfterIt) {
    GameObject* go = GameObject::Create("thing");
    // A miss is an answer that could be kept as well; these two must give way once a matching
    // component is added.
    EXPECT_EQ(go->GetComponent<Part>(), nullptr);
    EXPECT_EQ(go->GetComponent<Marker>(), nullptr);

    auto* wheel = go->AddComponent<Wheel>();
    EXPECT_EQ(go->GetComponent<Part>(), wheel) << "asked for by its base";
    EXPECT_EQ(go->GetComponent<Wheel>(), wheel);
    EXPECT_EQ(go->GetComponent<Sail>(), nullptr);
    auto* marker = go->AddComponent<Marker>();
    EXPECT_EQ(go->GetComponent<Marker>(), marker);
    // The wheel was added first but derives from Component without Behaviour, so the marker is the
    // one match.
    EXPECT_EQ(go->GetComponent<Behaviour>(), marker);

    Destroy(wheel);
    EXPECT_EQ(go->GetComponent<Part>(), wheel) << "until the frame ends";
    engine.Frame(0.01f);
    EXPECT_EQ(go->GetComponent<Part>(), nullptr);
    EXPECT_EQ(go->GetComponent<Wheel>(), nullptr);
    auto* sail = go->AddComponent<Sail>();
    EXPECT_EQ(go->GetComponent<Part>(), sail);

    // A clone answers with its own parts.
    GameObject* clone = Instantiate(go);
    // Two nulls would satisfy this check, and the original's sail would satisfy this one and the
    // next; only the three together pin the answer to the clone's own component.
    EXPECT_EQ(clone->GetComponent<Part>(), clone->GetComponent<Sail>());
    EXPECT_NE(clone->GetComponent<Part>(), nullptr);
    EXPECT_NE(clone->GetComponent<Part>(), sail);
}

}  // namespace
}  // namespace swish
