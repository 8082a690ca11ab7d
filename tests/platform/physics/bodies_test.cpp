// Rigid bodies: kinematic pushing, the four force modes, frozen rotation,
// determinism.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <iterator>
#include <string>

#include "physics_fixture.h"

namespace swish::test {
namespace {

// Moves its object along x at `speed` units/s, through the transform, in FixedUpdate.
class Slider : public Behaviour {
public:
    float speed = 2.0f;

protected:
    void FixedUpdate() override {
        Transform* t = transform();
        t->SetPosition(t->position() + Vector3(speed * 0.02f, 0, 0));
    }
};

TEST(Bodies, AKinematicBoxMovedThroughItsTransformPushesARestingBall) {
    World w;
    MakeBox("floor", {0, -0.5f, 0}, {20, 1, 20});
    GameObject* ball = MakeBall("ball", {0, 0.5f, 0}, 0.5f);
    w.Run(0.5f);
    const float restX = ball->transform()->position().x;
    EXPECT_NEAR(restX, 0.0f, 1e-3f);

    GameObject* pusher = MakeBox("pusher", {-2, 0.5f, 0}, {1, 1, 1});
    auto* body = pusher->AddComponent<Rigidbody>();
    body->isKinematic = true;
    pusher->AddComponent<Slider>()->speed = 2.0f;
    float closest = 10;
    for (int i = 0; i < 120; ++i) {
        w.engine.Frame(kFrame);
        closest = std::min(closest, ball->transform()->position().x - pusher->transform()->position().x);
    }
    const float pusherX = pusher->transform()->position().x;
    EXPECT_NEAR(pusherX, 2.0f, 0.05f);                    // it went where its transform was moved
    EXPECT_GT(ball->transform()->position().x, pusherX);  // the ball was driven ahead of it
    EXPECT_GT(closest, 1.0f - 0.1f);                      // never much inside the box (radius + half width)
    EXPECT_NEAR(body->velocity().x, 2.0f, 1e-3f);         // the speed of its transform
}

TEST(Bodies, EachForceModeChangesVelocityOverOneStep) {
    // A ball of mass 2 and radius 0.5: inertia 2/5·m·r² = 0.2 about every axis.
    constexpr float dt = 0.02f;
    struct Case {
        const char* name;
        bool torque;
        ForceMode mode;
        bool freezeZ;
        float expected;  // change along the vector's axis after one step
    };
    const Case cases[] = {
        {"force", false, ForceMode::Force, false, 3.0f * dt / 2.0f},
        {"acceleration", false, ForceMode::Acceleration, false, 3.0f * dt},
        {"impulse", false, ForceMode::Impulse, false, 3.0f / 2.0f},
        {"velocity change", false, ForceMode::VelocityChange, false, 3.0f},
        {"torque", true, ForceMode::Force, false, 3.0f * dt / 0.2f},
        {"angular impulse", true, ForceMode::Impulse, false, 3.0f / 0.2f},
        {"angular velocity change", true, ForceMode::VelocityChange, false, 3.0f},
        {"torque about a frozen axis", true, ForceMode::Impulse, true, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World w;
        GameObject* ball = MakeBall("ball", {0, 0, 0}, 0.5f);
        auto* rb = ball->GetComponent<Rigidbody>();
        rb->mass = 2.0f;
        rb->useGravity = false;
        rb->angularDrag = 0.0f;
        rb->freezeRotationZ = c.freezeZ;
        w.engine.Frame(dt);  // in the world, at rest
        const Vector3 push{0, 0, 3.0f};
        if (c.torque) rb->AddTorque(push, c.mode);
        else rb->AddForce(push, c.mode);
        EXPECT_EQ(rb->velocity(), Vector3::zero());  // nothing happens before the step
        w.engine.Frame(dt);
        const Vector3 changed = c.torque ? rb->angularVelocity() : rb->velocity();
        EXPECT_NEAR(changed.z, c.expected, 1e-4f * std::max(1.0f, c.expected));
        EXPECT_EQ(changed.x, 0.0f);
        EXPECT_EQ(changed.y, 0.0f);
        w.engine.Frame(dt);  // a force acts over one step only
        EXPECT_EQ(c.torque ? rb->angularVelocity() : rb->velocity(), changed);
    }
}

// Counts the physics steps (FixedUpdate runs once before each).
class StepCounter : public Behaviour {
public:
    int steps = 0;

protected:
    void FixedUpdate() override { ++steps; }
};

TEST(Bodies, DragSlowsEachBodyAtItsOwnRateAndFollowsAChangeOfDrag) {
    // Six balls, each with a drag and a spin drag of its own (more than a
    // handful of different values in the same steps), drifting apart in empty
    // space: speed falls as e^(-drag·t), spin as e^(-angularDrag·t).
    struct Ball {
        float drag, angularDrag;
        Rigidbody* rb = nullptr;
    };
    Ball balls[] = {{0.0f, 2.5f}, {0.25f, 1.5f}, {0.5f, 1.0f}, {1.0f, 0.5f}, {1.5f, 0.25f}, {2.5f, 0.1f}};
    World w;
    Physics::SetGravity(Vector3::zero());
    auto* clock = GameObject::Create("clock")->AddComponent<StepCounter>();
    const Vector3 v0{4, 0, 0}, w0{0, 3, 0};
    for (size_t i = 0; i < std::size(balls); ++i) {
        balls[i].rb = MakeBall("ball", {0, 0, 5.0f * float(i)}, 0.5f, v0)->GetComponent<Rigidbody>();
        balls[i].rb->SetAngularVelocity(w0);
        balls[i].rb->drag = balls[i].drag;
        balls[i].rb->angularDrag = balls[i].angularDrag;
    }
    auto expectDecay = [&](const char* when, int fromStep, const Vector3 (&v)[6], const Vector3 (&spin)[6]) {
        const float t = 0.02f * float(clock->steps - fromStep);
        for (size_t i = 0; i < std::size(balls); ++i) {
            SCOPED_TRACE(std::string(when) + ", ball " + std::to_string(i));
            const float speed = v[i].x * std::exp(-balls[i].drag * t);
            const float turn = spin[i].y * std::exp(-balls[i].angularDrag * t);
            EXPECT_NEAR(balls[i].rb->velocity().x, speed, 1e-4f * v[i].x);
            EXPECT_NEAR(balls[i].rb->angularVelocity().y, turn, 1e-4f * spin[i].y);
        }
    };
    w.engine.Frame(kFrame);  // in the world
    const int start = clock->steps;
    Vector3 v[6], spin[6];
    for (size_t i = 0; i < std::size(balls); ++i) v[i] = balls[i].rb->velocity(), spin[i] = balls[i].rb->angularVelocity();
    w.Run(1.0f);
    ASSERT_GT(clock->steps - start, 40);
    expectDecay("after a second", start, v, spin);

    // Two balls change their drag: the new rate holds from the next step.
    const int changed = clock->steps;
    for (size_t i = 0; i < std::size(balls); ++i) v[i] = balls[i].rb->velocity(), spin[i] = balls[i].rb->angularVelocity();
    balls[0].drag = balls[0].rb->drag = 2.0f;
    balls[5].drag = balls[5].rb->drag = 0.0f;
    w.Run(0.5f);
    expectDecay("after the change", changed, v, spin);
}

// Throws balls with spin at a kinematic paddle and the floor, pushing some on the way.
class Thrower : public Behaviour {
public:
    int throwsLeft = 6;

protected:
    void FixedUpdate() override {
        if (throwsLeft == 0) return;
        --throwsLeft;
        const float k = float(throwsLeft);
        GameObject* ball = MakeBall("ball", {-3.0f + 0.4f * k, 2.0f + 0.3f * k, 0.1f * k}, 0.3f);
        auto* rb = ball->GetComponent<Rigidbody>();
        rb->AddForce({4.0f + k, 3.0f, -0.5f * k}, ForceMode::VelocityChange);
        rb->AddTorque({0.3f * k, 1.0f, -0.2f}, ForceMode::Impulse);
        ball->AddComponent<Recorder>();
    }
};

TEST(Bodies, TheSameInputsGiveBitIdenticalTrajectories) {
    auto run = [](int* collisions) {
        World w;
        MakeBox("floor", {0, -0.5f, 0}, {20, 1, 20});
        MakeBox("wall", {4, 1, 0}, {0.2f, 3, 4});
        GameObject* paddle = MakeBox("paddle", {0, 0.4f, 0}, {0.5f, 0.5f, 3});
        paddle->AddComponent<Rigidbody>()->isKinematic = true;
        paddle->AddComponent<Slider>()->speed = 0.7f;
        GameObject::Create("thrower")->AddComponent<Thrower>();
        std::vector<float> trace;
        for (int frame = 0; frame < 240; ++frame) {
            w.engine.Frame(kFrame);
            for (GameObject* go : w.engine.activeScene().Objects()) {
                const Vector3 p = go->transform()->position();
                const Quaternion q = go->transform()->rotation();
                trace.insert(trace.end(), {p.x, p.y, p.z, q.x, q.y, q.z, q.w});
            }
        }
        *collisions = 0;
        for (GameObject* go : w.engine.activeScene().Objects())
            if (auto* r = go->GetComponent<Recorder>()) *collisions += int(r->events.size());
        return trace;
    };
    int firstCollisions = 0, secondCollisions = 0;
    const std::vector<float> first = run(&firstCollisions);
    const std::vector<float> second = run(&secondCollisions);
    EXPECT_GT(firstCollisions, 6);  // the balls did meet things
    EXPECT_EQ(firstCollisions, secondCollisions);
    ASSERT_EQ(first.size(), second.size());
    EXPECT_EQ(std::memcmp(first.data(), second.data(), first.size() * sizeof(float)), 0);
}

}  // namespace
}  // namespace swish::test
