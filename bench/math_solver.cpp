// Throws per second the launch solver can compute, and the cost of the math calls a
// frame makes most often (rotations, matrix products, the random stream).

#include <benchmark/benchmark.h>

#include <vector>

#include "platform/math/matrix4x4.h"
#include "platform/math/quaternion.h"
#include "platform/math/random_stream.h"
#include "throwing/throwing_velocity_to_reach_the_target.h"

namespace {

using swish::Matrix4x4;
using swish::Quaternion;
using swish::RandomStream;
using swish::ThrowingVelocityToReachTheTarget;
using swish::Vector3;

// Aim points scattered over a court: 1 to 15 units away, 3 below to 5 above.
std::vector<Vector3> AimPoints(int count) {
    RandomStream random(42);
    std::vector<Vector3> points;
    for (int i = 0; i < count; ++i)
        points.push_back({random.Range(-8.0f, 8.0f), random.Range(-3.0f, 5.0f), random.Range(1.0f, 15.0f)});
    return points;
}

void BM_SolverStillTarget(benchmark::State& state) {
    const std::vector<Vector3> targets = AimPoints(1024);
    const Vector3 ball{0.0f, 1.0f, -2.0f};
    size_t i = 0;
    for (auto _ : state) {
        const bool isFast = (i & 1) != 0;  // half lobs, half flat shots
        const Vector3 v =
            ThrowingVelocityToReachTheTarget::CalculateVelocity(ball, targets[i++ & 1023], Vector3::zero(), isFast);
        benchmark::DoNotOptimize(v);
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}
BENCHMARK(BM_SolverStillTarget);

void BM_SolverMovingTarget(benchmark::State& state) {
    // A sliding hoop: two solutions per call.
    const std::vector<Vector3> targets = AimPoints(1024);
    const Vector3 ball{0.0f, 1.0f, -2.0f};
    const Vector3 hoopVelocity{1.5f, 0.0f, 0.3f};
    size_t i = 0;
    for (auto _ : state) {
        const Vector3 v =
            ThrowingVelocityToReachTheTarget::CalculateVelocity(ball, targets[i++ & 1023], hoopVelocity, false);
        benchmark::DoNotOptimize(v);
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}
BENCHMARK(BM_SolverMovingTarget);

void BM_EulerRoundTrip(benchmark::State& state) {
    float angle = 0.0f;
    for (auto _ : state) {
        angle += 1.7f;
        const Vector3 e = Quaternion::Euler(angle, 2.0f * angle, -angle).eulerAngles();
        benchmark::DoNotOptimize(e);
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}
BENCHMARK(BM_EulerRoundTrip);

void BM_TrsTimesInverse(benchmark::State& state) {
    // One object's model-view: its TRS times the camera's inverse TRS.
    const Matrix4x4 camera = Matrix4x4::TRS({0, 6, -9}, Quaternion::Euler(25, 0, 0), Vector3::one());
    float angle = 0.0f;
    for (auto _ : state) {
        angle += 0.5f;
        const Matrix4x4 m = camera.Inverse() * Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(0, angle, 0), Vector3::one());
        benchmark::DoNotOptimize(m);
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}
BENCHMARK(BM_TrsTimesInverse);

void BM_RandomIntRange(benchmark::State& state) {
    RandomStream random(1);
    for (auto _ : state) benchmark::DoNotOptimize(random.Range(0, 100));
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}
BENCHMARK(BM_RandomIntRange);

}  // namespace

BENCHMARK_MAIN();
