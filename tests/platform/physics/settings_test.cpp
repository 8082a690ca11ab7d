// A collider's settings are plain fields: a collider that has stood still for
// many steps still takes up a change of any of them at the next step (or ray
// cast), whether it is static or rides on a kinematic body, and a ball resting
// on a floor feels the floor's change.
#include <gtest/gtest.h>

#include <functional>

#include "physics_fixture.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/ring_collider.h"

namespace swish::test {
namespace {

// How far down a ray from 5 units above (x, 0, 0) meets something; -1 when it meets nothing.
float DropAt(float x, bool hitTriggers = true) {
    RaycastHit hit;
    if (!Physics::Raycast(Ray({x, 5, 0}, {0, -1, 0}), hit, Physics::kInfinity, Physics::kAllLayers, hitTriggers))
        return -1.0f;
    return hit.distance;
}

TEST(Settings, AStillColliderTakesUpAChangeOfAnyOfItsFields) {
    struct Case {
        const char* name;
        std::function<Collider*(GameObject*)> make;  // on an object at the origin
        std::function<void(Collider*)> change;
        float x;              // where the ray drops
        bool hitTriggers;
        float before, after;  // distances (-1: no hit)
    };
    auto box = [](GameObject* go) { return go->AddComponent<BoxCollider>(); };
    auto sphere = [](GameObject* go) { return go->AddComponent<SphereCollider>(); };
    auto capsule = [](GameObject* go) {
        auto* c = go->AddComponent<CapsuleCollider>();
        c->radius = 0.25f;
        c->height = 3.0f;  // upright: its top 1.5 up
        return c;
    };
    auto ring = [](GameObject* go) {
        auto* r = go->AddComponent<RingCollider>();
        r->radius = 0.5f;
        r->tube = 0.05f;
        return r;
    };
    const Case cases[] = {
        {"a box grows", box, [](Collider* c) { static_cast<BoxCollider*>(c)->size = {2, 2, 2}; }, 0.8f, true, -1, 4},
        {"a box's centre moves", box, [](Collider* c) { static_cast<BoxCollider*>(c)->center = {0.8f, 1, 0}; },
         0.8f, true, -1, 3.5f},
        {"a sphere grows", sphere, [](Collider* c) { static_cast<SphereCollider*>(c)->radius = 1.0f; }, 0, true,
         4.5f, 4},
        {"a sphere's centre moves", sphere, [](Collider* c) { static_cast<SphereCollider*>(c)->center = {0, 2, 0}; },
         0, true, 4.5f, 2.5f},
        {"a capsule shortens", capsule, [](Collider* c) { static_cast<CapsuleCollider*>(c)->height = 1.0f; }, 0,
         true, 3.5f, 4.5f},
        {"a capsule lies down", capsule, [](Collider* c) { static_cast<CapsuleCollider*>(c)->direction = 0; }, 1.2f,
         true, -1, 4.75f},
        {"a ring widens", ring, [](Collider* c) { static_cast<RingCollider*>(c)->radius = 0.8f; }, 0.8f, true, -1,
         4.95f},
        {"a ring's tube thickens", ring, [](Collider* c) { static_cast<RingCollider*>(c)->tube = 0.3f; }, 0.75f,
         true, -1, 4.834f},
        {"a ring turns upright", ring, [](Collider* c) { static_cast<RingCollider*>(c)->axis = 2; }, 0, true, -1,
         4.45f},
        {"a box is switched off", box, [](Collider* c) { c->enabled = false; }, 0, true, 4.5f, -1},
        {"a box becomes a trigger", box, [](Collider* c) { c->isTrigger = true; }, 0, false, 4.5f, -1},
        {"a trigger becomes solid", [](GameObject* go) {
             auto* b = go->AddComponent<BoxCollider>();
             b->isTrigger = true;
             return b;
         },
         [](Collider* c) { c->isTrigger = false; }, 0, false, -1, 4.5f},
    };
    for (bool onKinematicBody : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (onKinematicBody ? ", on a kinematic body" : ", static"));
            World w;
            GameObject* go = GameObject::Create("thing");
            if (onKinematicBody) go->AddComponent<Rigidbody>()->isKinematic = true;
            Collider* collider = c.make(go);
            w.Run(1.0f);  // long enough for everything to settle and sleep
            EXPECT_NEAR(DropAt(c.x, c.hitTriggers), c.before, 0.02f);
            c.change(collider);
            w.engine.Frame(kFrame);
            EXPECT_NEAR(DropAt(c.x, c.hitTriggers), c.after, 0.02f);
        }
    }
}

// None of a still box's own fields change, but what it belongs to does: a body
// is added above it, it is moved under a body or out from under one, or a body
// turns from kinematic to dynamic or back. Whatever changes elsewhere in the
// hierarchy, or whichever other body changes its role, a box that still belongs
// where it did stays where it is.
TEST(Settings, AStillBoxFollowsAChangeOfTheBodyItBelongsTo) {
    struct Scene {
        GameObject* thing;   // a unit box at the origin, under `holder`, a floor a unit below it
        GameObject* holder;  // standing at the origin
        GameObject* cart;    // a box far away, on a body of its own (kinematic until told)
    };
    struct Case {
        const char* name;
        bool holderKinematicBody;  // a kinematic body on the holder from the start
        std::function<void(Scene&)> change;
        bool falls;
    };
    const Case cases[] = {
        {"a body is added to its own object", false, [](Scene& s) { s.thing->AddComponent<Rigidbody>(); }, true},
        {"a body is added to its parent", false, [](Scene& s) { s.holder->AddComponent<Rigidbody>(); }, true},
        {"it is moved under a body that falls", false,
         [](Scene& s) {
             s.thing->transform()->SetParent(s.cart->transform(), true);
             s.cart->GetComponent<Rigidbody>()->isKinematic = false;
         },
         true},
        {"its kinematic body turns dynamic", true,
         [](Scene& s) { s.holder->GetComponent<Rigidbody>()->isKinematic = false; }, true},
        {"it is moved out from under its body, which then falls", true,
         [](Scene& s) {
             s.thing->transform()->SetParent(nullptr, true);
             s.holder->GetComponent<Rigidbody>()->isKinematic = false;
         },
         false},
        {"another body turns dynamic and a new object is made", true,
         [](Scene& s) {
             s.cart->GetComponent<Rigidbody>()->isKinematic = false;
             MakeBox("newcomer", {-20, 0, 0}, {1, 1, 1});
         },
         false},
        {"another body turns dynamic, the box standing on its own", false,
         [](Scene& s) { s.cart->GetComponent<Rigidbody>()->isKinematic = false; }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World w;
        Scene s;
        s.holder = GameObject::Create("holder");
        if (c.holderKinematicBody) s.holder->AddComponent<Rigidbody>()->isKinematic = true;
        s.thing = MakeBox("thing", {0, 0, 0}, {1, 1, 1});
        s.thing->transform()->SetParent(s.holder->transform(), true);
        s.cart = MakeBox("cart", {10, 0, 0}, {1, 1, 1});
        s.cart->AddComponent<Rigidbody>()->isKinematic = true;
        MakeBox("floor", {5, -2, 0}, {30, 1, 4});  // its top 1.5 down
        w.Run(1.0f);
        ASSERT_NEAR(DropAt(0), 4.5f, 0.02f);
        c.change(s);
        w.Run(1.5f);
        // Falling as part of a body, the box lands on the floor; a body without
        // it has nothing solid and falls through, and a box left out of the body
        // while following its object would go through with it.
        EXPECT_NEAR(DropAt(0), c.falls ? 5.5f : 4.5f, 0.05f);
        EXPECT_EQ(s.thing->GetComponent<BoxCollider>()->attachedRigidbody(),
                  s.thing->GetComponentInParent<Rigidbody>());
    }
}

TEST(Settings, ABallRestingOnAFloorFallsWhenTheFloorGoesOrTurnsIntoATrigger) {
    const std::function<void(BoxCollider*)> changes[] = {
        [](BoxCollider* b) { b->enabled = false; },
        [](BoxCollider* b) { b->isTrigger = true; },
        [](BoxCollider* b) { b->center = {3, 0, 0}; },
        [](BoxCollider* b) { b->size = {0.1f, 1, 0.1f}; },
    };
    int which = 0;
    for (const auto& change : changes) {
        SCOPED_TRACE(which++);
        World w;
        auto* floor = MakeBox("floor", {0, -0.5f, 0}, {4, 1, 4})->GetComponent<BoxCollider>();
        GameObject* ball = MakeBall("ball", {0.6f, 0.5f, 0}, 0.25f);
        w.Run(2.0f);
        ASSERT_TRUE(ball->GetComponent<Rigidbody>()->isSleeping());
        const float resting = ball->transform()->position().y;
        EXPECT_NEAR(resting, 0.25f, 0.02f);
        change(floor);
        w.Run(0.5f);
        EXPECT_LT(ball->transform()->position().y, resting - 0.5f);
    }
}

}  // namespace
}  // namespace swish::test
