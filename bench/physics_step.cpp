// One physics step of a busy level: three hoops (each a board box and a rim
// ring on a kinematic body, three checkpoint triggers and a click box), a floor,
// and 20 balls in flight. The hoops slide sideways as moving hoops do, and the
// balls are thrown again every 60 steps so they stay in the air. Reported as
// time per iteration, in microseconds per 0.02 s step, and as x_floor: the
// step's time over a step of the bare Bullet floor (one ball, one ring) timed
// right after it in the same run.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <vector>

#include "platform/physics/box_collider.h"
#include "bullet_floor_world.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/ring_collider.h"
#include "platform/physics/sphere_collider.h"
#include "platform/scene/engine.h"
#include "platform/scene/game_object.h"
#include "scenes/hoop_geometry.h"

namespace swish {
namespace {

using namespace HoopGeometry;

constexpr int kHoops = 3;
constexpr int kBalls = 20;
constexpr float kBallRadius = 0.3f;
constexpr int kStepsPerThrow = 60;

GameObject* Box(const char* name, Transform* parent, Vector3 centre, Vector3 size, bool trigger) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform()->SetLocalPosition(centre);
    auto* box = go->AddComponent<BoxCollider>();
    box->size = size;
    box->isTrigger = trigger;
    return go;
}

// The hoop prefab's colliders, without its drawing.
GameObject* Hoop(Vector3 position) {
    GameObject* hoop = GameObject::Create("hoop");
    hoop->transform()->SetPosition(position);
    hoop->AddComponent<Rigidbody>()->isKinematic = true;
    GameObject* model = GameObject::Create("Model", hoop->transform());
    model->AddComponent<Rigidbody>()->isKinematic = true;
    auto* board = model->AddComponent<BoxCollider>();
    board->center = kBoardCentre;
    board->size = kBoardSize;
    auto* rim = model->AddComponent<RingCollider>();
    rim->center = kRimCentre;
    rim->radius = kRimRadius;
    rim->tube = kRimTube;
    rim->segments = kRimSegments;
    Box("ClickTrigger", hoop->transform(), kRingClickCentre, kRingClickSize, true)->SetLayer(8);
    for (float height : kCheckHeights) Box("Check", hoop->transform(), {kRimCentre.x, height, kRimCentre.z}, kCheckSize, true);
    return hoop;
}

void PhysicsStep(benchmark::State& state) {
    Engine engine;
    engine.scenes().OpenNow("bench", nullptr);
    Box("floor", nullptr, {0, -0.5f, 0}, {40, 1, 40}, false);

    std::vector<GameObject*> hoops;
    for (int i = 0; i < kHoops; ++i) hoops.push_back(Hoop({float(i - 1) * 4.0f, 0, 10}));

    std::vector<Rigidbody*> balls;
    for (int i = 0; i < kBalls; ++i) {
        GameObject* ball = GameObject::Create("ball");
        ball->AddComponent<SphereCollider>()->radius = kBallRadius;
        balls.push_back(ball->AddComponent<Rigidbody>());
    }
    // Each ball from the throw line towards a hoop's ring, on a high arc.
    auto throwAll = [&]() {
        for (int i = 0; i < kBalls; ++i) {
            const Vector3 from{float(i % 5) - 2.0f, 1.5f, -2.0f + 0.2f * float(i / 5)};
            const Vector3 target = hoops[size_t(i % kHoops)]->transform()->TransformPoint(kRimCentre);
            const float flight = 1.1f + 0.02f * float(i);  // seconds
            const Vector3 gravity{0, -9.81f, 0};
            balls[size_t(i)]->transform()->SetPosition(from);
            balls[size_t(i)]->SetVelocity((target - from) / flight - gravity * (0.5f * flight));
            balls[size_t(i)]->SetAngularVelocity({0, 0, 0});
        }
    };

    PhysicsWorld& world = engine.activeScene().GetSystem<PhysicsWorld>();
    long long step = 0;
    const auto started = std::chrono::steady_clock::now();
    for (auto _ : state) {
        if (step % kStepsPerThrow == 0) throwAll();
        const float slide = 1.5f * std::sin(float(step) * 0.02f);
        for (int i = 0; i < kHoops; ++i) hoops[size_t(i)]->transform()->SetPosition({float(i - 1) * 4.0f + slide, 0, 10});
        world.Step(0.02f);
        ++step;
    }
    const double game = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();

    bench::BulletFloor floor;
    const auto floorStarted = std::chrono::steady_clock::now();
    for (long long i = 0; i < step; ++i) floor.Step();
    const double bare = std::chrono::duration<double>(std::chrono::steady_clock::now() - floorStarted).count();
    benchmark::DoNotOptimize(floor.ballHeight());
    state.counters["x_floor"] = bare > 0 ? game / bare : 0.0;
}
BENCHMARK(PhysicsStep)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace swish

BENCHMARK_MAIN();
