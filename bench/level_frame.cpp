// One frame of a real level, headless: physics, every behaviour, the interface
// passes, no drawing. The player's side plays (a ball on its way), the bot idles
// until the first press as in a level's opening seconds. x_floor: the time for
// a second of play (60 frames) over the bare Bullet floor's (50 steps), the
// floor timed right after in the same run.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "app/runtime.h"
#include "platform/scene/engine.h"

#include "bullet_floor_world.h"

namespace {

using namespace swish;

void BM_HeadlessLevelFrame(benchmark::State& state) {
    char pattern[] = "/tmp/swish-bench-level-XXXXXX";
    const std::string dir = mkdtemp(pattern);
    Options options;
    options.headless = true;
    options.noAds = true;
    options.seed = 1;
    options.savePath = dir + "/save.db";
    options.scratchSave = true;
    options.assetsDir = std::string(SWISH_SOURCE_DIR) + "/assets";
    {
        Runtime runtime(options);
        runtime.Boot();
        for (int i = 0; i < 3; ++i) runtime.Step({});
        runtime.engine().scenes().OpenNow(int(state.range(0)));
        for (int i = 0; i < 60; ++i) runtime.Step({});
        const auto started = std::chrono::steady_clock::now();
        for (auto _ : state) runtime.Step({});
        const double frame = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count() /
                             double(state.iterations());
        bench::BulletFloor floor;
        const long steps = std::max<long>(1000, long(state.iterations()));
        const auto floorStarted = std::chrono::steady_clock::now();
        for (long i = 0; i < steps; ++i) floor.Step();
        const double step = std::chrono::duration<double>(std::chrono::steady_clock::now() - floorStarted).count() /
                            double(steps);
        benchmark::DoNotOptimize(floor.ballHeight());
        state.counters["x_floor"] = step > 0 ? (60.0 * frame) / (50.0 * step) : 0.0;
    }
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
}
BENCHMARK(BM_HeadlessLevelFrame)->Arg(1)->Arg(9)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
