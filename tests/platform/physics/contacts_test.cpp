// Collision and trigger events: once per start of touching, on the right
// objects, in the order they happen; triggers never push; meshes; fast balls.
#include <gtest/gtest.h>

#include <algorithm>

#include "physics_fixture.h"
#include "platform/physics/capsule_collider.h"

namespace swish::test {
namespace {

TEST(Contacts, ABallDroppedOnTheFloorReportsOnceThenRests) {
    struct Case {
        const char* name;
        bool colliderOnChild;  // a compound body: the sphere hangs under the Rigidbody's object
        bool layersIgnored;    // the ball's layer and the floor's do not collide
    };
    for (const Case& c : {Case{"sphere on the body", false, false}, Case{"sphere on a child", true, false},
                          Case{"ignored layers", false, true}}) {
        SCOPED_TRACE(c.name);
        World w;
        GameObject* floor = MakeBox("floor", {0, -0.5f, 0}, {10, 1, 10});
        floor->tag = "Floor";
        floor->SetLayer(9);
        auto* floorLog = floor->AddComponent<Recorder>();

        GameObject* ball = GameObject::Create("ball");
        ball->SetLayer(8);
        ball->transform()->SetPosition({0, 3, 0});
        auto* rb = ball->AddComponent<Rigidbody>();
        auto* ballLog = ball->AddComponent<Recorder>();
        Recorder* shellLog = nullptr;
        if (c.colliderOnChild) {
            GameObject* shell = GameObject::Create("shell", ball->transform());
            shell->SetLayer(8);
            shell->AddComponent<SphereCollider>()->radius = 0.5f;
            shellLog = shell->AddComponent<Recorder>();
        } else {
            ball->AddComponent<SphereCollider>()->radius = 0.5f;
        }
        if (c.layersIgnored) Physics::IgnoreLayerCollision(8, 9);

        w.Run(3.0f);
        const float y = ball->transform()->position().y;
        if (c.layersIgnored) {
            EXPECT_TRUE(ballLog->events.empty());
            EXPECT_TRUE(floorLog->events.empty());
            EXPECT_LT(y, -20.0f);  // fell straight through
            continue;
        }
        ASSERT_EQ(ballLog->events.size(), 1u);
        const auto& hit = ballLog->events[0];
        EXPECT_FALSE(hit.trigger);
        EXPECT_TRUE(hit.collision.gameObject->CompareTag("Floor"));
        EXPECT_EQ(hit.kind, ColliderKind::Box);
        ASSERT_FALSE(hit.collision.contacts.empty());
        EXPECT_NEAR(hit.collision.contacts[0].normal.y, 1.0f, 1e-3f);  // from the floor towards the ball
        // Where the surfaces meet, give or take half of one step's travel (7 units/s × 0.02 s):
        // a ball this slow is not swept, so it may sink that far in before the step sees it.
        EXPECT_NEAR(hit.collision.contacts[0].point.y, 0.0f, 0.08f);
        // Dropped from 2.5 above touching: it arrives at about sqrt(2·g·2.5) ≈ 7 units/s.
        EXPECT_NEAR(hit.collision.relativeVelocity.y, 7.0f, 0.3f);

        ASSERT_EQ(floorLog->events.size(), 1u);
        EXPECT_EQ(floorLog->events[0].kind, ColliderKind::Sphere);
        EXPECT_NEAR(floorLog->events[0].collision.contacts[0].normal.y, -1.0f, 1e-3f);
        EXPECT_NEAR(floorLog->events[0].collision.relativeVelocity.y, -7.0f, 0.3f);
        if (shellLog) {
            ASSERT_EQ(shellLog->events.size(), 1u);  // the collider's own object hears it too
            EXPECT_EQ(shellLog->events[0].other, "floor");
            EXPECT_EQ(floorLog->events[0].other, "shell");
        }

        EXPECT_NEAR(y, 0.5f, 0.02f);
        EXPECT_LT(rb->velocity().magnitude(), 0.05f);
    }
}

TEST(Contacts, ABallThroughStackedTriggersEntersEachInPathOrderAndKeepsItsPath) {
    struct Case {
        const char* name;
        float gap;         // between the triggers (units)
        Vector3 velocity;  // at the start (units/s)
    };
    // The second case goes so fast that two triggers start overlapping it in one step.
    for (const Case& c : {Case{"dropped through spaced triggers", 0.3f, {0, 0, 0}},
                          Case{"thrown down through touching triggers", 0.0f, {1.0f, -20.0f, 0}}}) {
        SCOPED_TRACE(c.name);
        auto fly = [&](bool withTriggers, std::vector<std::string>* entered,
                       std::vector<std::vector<std::string>>* heard) {
            World w;
            GameObject* ball = MakeBall("ball", {0, 3, 0}, 0.3f, c.velocity);
            auto* log = ball->AddComponent<Recorder>();
            std::vector<Recorder*> triggerLogs;
            if (withTriggers) {
                // Made bottom first, so that the order they were made in is not the path's.
                const char* names[] = {"bottom", "middle", "top"};
                for (int i = 0; i < 3; ++i) {
                    GameObject* t = MakeBox(names[i], {0, 2.0f - float(2 - i) * (0.2f + c.gap), 0}, {2, 0.2f, 2}, true);
                    triggerLogs.push_back(t->AddComponent<Recorder>());
                }
            }
            std::vector<Vector3> path;
            for (int i = 0; i < 60; ++i) {
                w.engine.Frame(kFrame);
                path.push_back(ball->transform()->position());
            }
            if (entered) *entered = log->Others(true);
            if (heard)
                for (Recorder* r : triggerLogs) heard->push_back(r->Others(true));
            EXPECT_TRUE(log->Others(false).empty());
            return path;
        };
        std::vector<std::string> entered;
        std::vector<std::vector<std::string>> heard;
        const std::vector<Vector3> path = fly(true, &entered, &heard);
        EXPECT_EQ(entered, (std::vector<std::string>{"top", "middle", "bottom"}));
        ASSERT_EQ(heard.size(), 3u);
        for (auto& h : heard) EXPECT_EQ(h, std::vector<std::string>{"ball"});
        EXPECT_LT(path.back().y, 0.0f);  // it went all the way through
        EXPECT_EQ(path, fly(false, nullptr, nullptr));  // exactly the path it takes with no triggers about
    }
}

TEST(Contacts, ARemovedMeshColliderStopsCollidingWhileABoxOnTheSameObjectKeepsColliding) {
    // Built like a hoop: a root with a net trigger, and under it the model with the
    // rim (a mesh) and the board (a box). Moving hoops have a kinematic body on the
    // root and another on the model; a departing hoop loses the model's body and
    // its rim, and its root turns dynamic (heavy, frozen, no gravity here).
    enum class Hoop { Static, Kinematic, Departing };
    for (Hoop kind : {Hoop::Static, Hoop::Kinematic, Hoop::Departing}) {
        SCOPED_TRACE(kind == Hoop::Static ? "static" : kind == Hoop::Kinematic ? "kinematic" : "departing");
        World w;
        GameObject* hoop = GameObject::Create("hoop");
        hoop->transform()->SetPosition({0, 2, 0});
        GameObject* model = GameObject::Create("Model", hoop->transform());
        auto* rim = model->AddComponent<MeshCollider>();
        SetTorus(rim, 1.0f, 0.1f);
        auto* board = model->AddComponent<BoxCollider>();
        board->center = {3, 0, 0};
        board->size = {1, 0.2f, 1};
        GameObject* net = MakeBox("Net", {0, 1.8f, 0}, {2.1f, 0.4f, 2.1f}, true);  // overlaps the rim
        net->transform()->SetParent(hoop->transform());
        auto* netLog = net->AddComponent<Recorder>();
        Rigidbody* rootBody = nullptr;
        Rigidbody* modelBody = nullptr;
        if (kind != Hoop::Static) {
            rootBody = hoop->AddComponent<Rigidbody>();
            rootBody->isKinematic = true;
            modelBody = model->AddComponent<Rigidbody>();
            modelBody->isKinematic = true;
        }
        EXPECT_EQ(rim->kind(), ColliderKind::Mesh);
        EXPECT_EQ(board->attachedRigidbody(), modelBody);
        auto* modelLog = model->AddComponent<Recorder>();

        auto drop = [&](const char* name, Vector3 from) {
            GameObject* ball = MakeBall(name, from, 0.2f);
            Recorder* log = ball->AddComponent<Recorder>();
            w.Run(1.0f);
            return std::make_pair(ball, log);
        };

        auto [first, firstLog] = drop("first", {1, 3, 0});  // onto the rim's tube
        ASSERT_FALSE(firstLog->events.empty());
        EXPECT_EQ(firstLog->events[0].other, "Model");
        EXPECT_EQ(firstLog->events[0].kind, ColliderKind::Mesh);
        ASSERT_FALSE(modelLog->events.empty());
        EXPECT_EQ(modelLog->events[0].other, "first");
        Destroy(first);

        Destroy(rim);
        if (kind == Hoop::Departing) {
            Destroy(modelBody);  // the board now belongs to the root's body
            rootBody->isKinematic = false;
            rootBody->mass = 1000.0f;
            rootBody->useGravity = false;
            rootBody->SetFreezeRotation(true);
        }
        w.engine.Frame(kFrame);
        auto [second, secondLog] = drop("second", {1, 3, 0});
        EXPECT_TRUE(secondLog->Others(false).empty());
        EXPECT_EQ(secondLog->Others(true), std::vector<std::string>{"Net"});
        EXPECT_LT(second->transform()->position().y, 0.0f);  // straight through where the rim was

        auto [third, thirdLog] = drop("third", {3, 3, 0});  // onto the board
        ASSERT_EQ(thirdLog->events.size(), 1u);
        EXPECT_EQ(thirdLog->events[0].kind, ColliderKind::Box);
        EXPECT_NEAR(third->transform()->position().y, hoop->transform()->position().y + 0.1f + 0.2f, 0.02f);
        EXPECT_NEAR(hoop->transform()->position().y, 2.0f, 0.01f);
        EXPECT_EQ(board->attachedRigidbody(), kind == Hoop::Departing ? rootBody : modelBody);
        // The net heard the ball that fell through it, and no part of its own hoop.
        const std::vector<std::string> heard = netLog->Others(true);
        EXPECT_NE(std::find(heard.begin(), heard.end(), "second"), heard.end());
        EXPECT_EQ(std::find(heard.begin(), heard.end(), "Model"), heard.end());
    }
}

TEST(Contacts, AFastBallNeitherTunnelsThroughAThinBoardNorSkipsAThinTrigger) {
    // Radius 0.3 at 25 units/s: half a unit per step, more than the board is thick.
    // The starting offsets shift where the steps fall relative to the board.
    for (float offset : {0.0f, 0.1f, 0.2f, 0.3f, 0.4f}) {
        for (bool trigger : {false, true}) {
            SCOPED_TRACE(std::string(trigger ? "trigger 0.2 thick" : "board 0.1 thick") + ", offset " +
                         std::to_string(offset));
            World w;
            Physics::SetGravity(Vector3::zero());
            GameObject* wall = MakeBox("wall", {5, 0, 0}, {trigger ? 0.2f : 0.1f, 3, 3}, trigger);
            auto* wallLog = wall->AddComponent<Recorder>();
            GameObject* ball = MakeBall("ball", {offset, 0, 0}, 0.3f, {25, 0, 0});
            auto* log = ball->AddComponent<Recorder>();
            w.Run(0.5f);
            const float x = ball->transform()->position().x;
            ASSERT_EQ(log->events.size(), 1u);
            EXPECT_EQ(log->events[0].trigger, trigger);
            EXPECT_EQ(wallLog->events.size(), 1u);
            if (trigger) {
                EXPECT_GT(x, 10.0f);  // sailed on, untouched
                EXPECT_EQ(ball->GetComponent<Rigidbody>()->velocity(), Vector3(25, 0, 0));
            } else {
                EXPECT_LT(x, 5.0f - 0.05f);  // still on the near side of the board
            }
        }
    }
}

}  // namespace
}  // namespace swish::test
