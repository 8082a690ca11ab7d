// Destroy, weak references, find by name, clone with remapped references.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/scene/behaviour.h"
#include "platform/scene/engine.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"

namespace swish {
namespace {

// Follows objects through their life: destroyed at the frame's end or after a delay, found by name
// or by walking the tree, cloned, and given a new parent. Destroy only asks for the removal and
// engine.Frame carries it out, so the tests watch weak Refs, which turn null when their target
// goes, around calls to Frame. Holder supplies the references for the clone test: its VisitRefs
// exposes them, and those into the template's subtree must end up at the matching parts of the
// clone.
class Holder : public Behaviour {
public:
    Ref<GameObject> inside;     // points into the object's own subtree
    Ref<GameObject> outside;    // points elsewhere in the scene
    Ref<Transform> insideTransform;
    std::vector<Ref<GameObject>> list;
    int value = 0;
    // A reference left out of this call would not reach the visitor, so a new Ref field has to be
    // added here too. `value` is plain data and needs no visit.
    void VisitRefs(RefVisitor& v) override { v(inside, outside, insideTransform, list); }
};

class Objects : public ::testing::Test {
protected:
    void SetUp() override { engine.scenes().OpenNow("test", nullptr); }
    Engine engine;
};

TEST_F(Objects, DestroyIsDeferredToTheEndOfTheFrameAndTakesChildren) {
    GameObject* parent = GameObject::Create("parent");
    GameObject* child = GameObject::Create("child", parent->transform());
    Ref<GameObject> p(parent), c(child);
    Ref<Transform> ct(child->transform());
    Destroy(parent);
    EXPECT_TRUE(p);  // still there until the frame ends
    engine.Frame(0.01f);
    EXPECT_TRUE(p == nullptr);
    EXPECT_TRUE(c == nullptr);
    EXPECT_TRUE(ct == nullptr);
    EXPECT_EQ(GameObject::Find("child"), nullptr);
}

TEST_F(Objects, DelayedDestroyWaitsForItsSeconds) {
    Ref<GameObject> ball(GameObject::Create("ball"));
    Destroy(ball.get(), 0.5f);
    // 29 frames come to about 0.483 s. After 30 the sum sits on 0.5 s, where rounding decides, so
    // the next check waits for frame 31, at about 0.517 s.
    for (int i = 0; i < 29; ++i) engine.Frame(1.0f / 60.0f);
    EXPECT_TRUE(ball);
    engine.Frame(1.0f / 60.0f);
    engine.Frame(1.0f / 60.0f);
    EXPECT_FALSE(ball);
}

// Destroys asked for in any order, some of them later in the run, each go in
// the first frame their delay has passed, and not before.
TEST_F(Objects, DelayedDestroysEachGoOnTheirOwnFrame) {
    struct Case {
        float delay;
        int askedAtFrame;
        int goneAtFrame;  // frames of 0.1 s: the first whose end is at or past the due time
    };
    // A ball asked for after 3 frames (0.3 s) with a delay of 0.25 s is due at 0.55 s; frame 5
    // ends at 0.5 s and frame 6 at 0.6 s, so it goes in frame 6. A delay of 0 still lasts until
    // the end of the next frame run.
    const std::vector<Case> cases{{0.5f, 0, 5}, {0.2f, 0, 2}, {0.95f, 0, 10}, {0.0f, 3, 4}, {0.25f, 3, 6},
                                  {0.35f, 6, 10}};
    std::vector<Ref<GameObject>> balls(cases.size());
    for (int frame = 0; frame <= 11; ++frame) {
        for (size_t i = 0; i < cases.size(); ++i)
            if (cases[i].askedAtFrame == frame) {
                balls[i] = GameObject::Create("ball" + std::to_string(i));
                Destroy(balls[i].get(), cases[i].delay);
            }
        engine.Frame(0.1f);
        for (size_t i = 0; i < cases.size(); ++i) {
            // An empty Ref reads as false too, so a ball not yet made would look like one gone too
            // soon.
            if (frame < cases[i].askedAtFrame) continue;
            // `frame` counts from 0 and goneAtFrame from 1: with 2, the ball is there after the
            // first pass (1 < 2) and gone after the second.
            EXPECT_EQ(bool(balls[i]), frame + 1 < cases[i].goneAtFrame)
                << "ball " << i << " (delay " << cases[i].delay << ") after frame " << frame + 1;
        }
    }
}

TEST_F(Objects, DestroyingAComponentLeavesTheObject) {
    GameObject* go = GameObject::Create("go");
    Ref<Holder> h(go->AddComponent<Holder>());
    Destroy(h.get());
    engine.Frame(0.01f);
    EXPECT_FALSE(h);
    EXPECT_EQ(go->GetComponent<Holder>(), nullptr);
    EXPECT_EQ(GameObject::Find("go"), go);
}

TEST_F(Objects, FindSeesActiveObjectsOnlyAndTransformFindSeesInactiveChildren) {
    GameObject* root = GameObject::Create("root");
    GameObject* hidden = GameObject::Create("hidden", root->transform());
    hidden->SetActive(false);
    GameObject::CreateTemplate("template");
    EXPECT_EQ(GameObject::Find("hidden"), nullptr);
    EXPECT_EQ(GameObject::Find("template"), nullptr);
    EXPECT_EQ(root->transform()->Find("hidden"), hidden->transform());
    root->SetActive(false);
    EXPECT_EQ(GameObject::Find("root"), nullptr);
}

TEST_F(Objects, SubtreeIsDepthFirstSelfFirstActiveOnly) {
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b", a->transform());
    GameObject* b1 = GameObject::Create("b1", b->transform());
    GameObject* c = GameObject::Create("c", a->transform());
    GameObject* off = GameObject::Create("off", a->transform());
    GameObject::Create("offChild", off->transform());
    off->SetActive(false);
    std::vector<std::string> names;
    for (Transform* t : a->transform()->Subtree()) names.push_back(t->gameObject()->name);
    // The whole branch of b comes before its sibling c. The own flag of offChild is on, yet it is
    // left out along with its parent.
    EXPECT_EQ(names, (std::vector<std::string>{"a", "b", "b1", "c"}));
    // Passing true adds off and offChild to the four above.
    EXPECT_EQ(a->transform()->Subtree(true).size(), 6u);
    (void)b1;
    (void)c;
}

TEST_F(Objects, CloneRemapsReferencesIntoTheTemplateAndKeepsOthers) {
    GameObject* elsewhere = GameObject::Create("elsewhere");
    GameObject* tpl = GameObject::CreateTemplate("Ball");
    GameObject* mesh = GameObject::Create("BallMeshes", tpl->transform());
    mesh->transform()->SetLocalPosition({0, 1, 0});
    Holder* h = tpl->AddComponent<Holder>();
    h->inside = mesh;
    h->insideTransform = mesh->transform();
    h->outside = elsewhere;
    // One entry of each kind, so remapping has to be decided entry by entry and not for the list
    // as a whole.
    h->list = {mesh, elsewhere};
    h->value = 7;

    GameObject* clone = Instantiate(tpl, Vector3(5, 0, 0), Quaternion::identity());
    EXPECT_EQ(clone->name, "Ball(Clone)");
    Transform* cloneMesh = clone->transform()->Find("BallMeshes");
    ASSERT_NE(cloneMesh, nullptr);
    EXPECT_EQ(cloneMesh->gameObject()->name, "BallMeshes");  // only the root is renamed
    Holder* ch = clone->GetComponent<Holder>();
    ASSERT_NE(ch, nullptr);
    EXPECT_EQ(ch->value, 7);
    EXPECT_EQ(ch->inside.get(), cloneMesh->gameObject());
    EXPECT_EQ(ch->insideTransform.get(), cloneMesh);
    EXPECT_EQ(ch->outside.get(), elsewhere);
    EXPECT_EQ(ch->list[0].get(), cloneMesh->gameObject());
    EXPECT_EQ(ch->list[1].get(), elsewhere);
    // The clone's root at (5,0,0) plus the mesh's local (0,1,0) gives (5,1,0).
    EXPECT_NEAR(cloneMesh->position().x, 5.0f, 1e-5f);
    EXPECT_NEAR(cloneMesh->position().y, 1.0f, 1e-5f);
    // The template itself is untouched and invisible.
    EXPECT_EQ(h->inside.get(), mesh);
    EXPECT_EQ(GameObject::Find("Ball"), nullptr);
}

TEST_F(Objects, TemplatesNeverUpdate) {
    struct Counter : Behaviour {
        int* updates = nullptr;
        void Update() override { ++*updates; }
    };
    int updates = 0;
    GameObject* tpl = GameObject::CreateTemplate("T");
    // The clone copies this pointer, so both would count into the same variable; the 1 at the end
    // is the clone's update alone.
    tpl->AddComponent<Counter>()->updates = &updates;
    engine.Frame(0.01f);
    EXPECT_EQ(updates, 0);
    Instantiate(tpl);
    engine.Frame(0.01f);
    EXPECT_EQ(updates, 1);
}

TEST_F(Objects, SetParentKeepsTheWorldPoseOrTheLocalPose) {
    GameObject* parent = GameObject::Create("parent");
    parent->transform()->SetPosition({10, 0, 0});
    parent->transform()->SetEulerAngles({0, 90, 0});
    GameObject* a = GameObject::Create("a");
    a->transform()->SetPosition({1, 2, 3});
    // Keeping the world position means a new local one: the offset from the parent, (-9,2,3),
    // turned back by 90° about y, is (-3,2,-9).
    a->transform()->SetParent(parent->transform(), true);
    EXPECT_NEAR(Vector3::Distance(a->transform()->position(), Vector3(1, 2, 3)), 0.0f, 1e-4f);
    GameObject* b = GameObject::Create("b");
    b->transform()->SetPosition({0, 0, 1});
    b->transform()->SetParent(parent->transform(), false);
    // Local (0,0,1) under a parent turned 90° about y lies at +x.
    EXPECT_NEAR(Vector3::Distance(b->transform()->position(), Vector3(11, 0, 0)), 0.0f, 1e-4f);
}

}  // namespace
}  // namespace swish
