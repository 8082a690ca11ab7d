// The floor of every headless figure: a bare Bullet world with one ball and one
// ring, stepped at 50 Hz, with nothing of the game around it. The ring is the
// hoop's rim as the game builds it (24 capsules around the circle) at the
// hoop's height; the ball is thrown through it again and again on the arc a
// tap gives, bouncing off the rim on some throws.
//
//     bench_bullet_floor                 Google Benchmark: µs per 0.02 s step
//     bench_bullet_floor --steps N       a plain process that runs N steps and
//                                        exits (the headless process benchmark
//                                        times it and reads its peak memory)
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>

#include "bullet_floor_world.h"

namespace {

void BM_BulletFloorStep(benchmark::State& state) {
    swish::bench::BulletFloor floor;
    for (auto _ : state) floor.Step();
}
BENCHMARK(BM_BulletFloorStep)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--steps") == 0) {
        swish::bench::BulletFloor floor;
        const long steps = std::atol(argv[2]);
        for (long i = 0; i < steps; ++i) floor.Step();
        return floor.ballHeight() > -1000.0f ? 0 : 1;  // keeps the steps from being optimised away
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
