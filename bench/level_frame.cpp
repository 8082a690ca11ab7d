// One frame of a real level, headless: physics, every behaviour, the interface
// passes, no drawing. The player's side plays (a ball on its way), the bot idles
// until the first press as in a level's opening seconds.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "app/runtime.h"
#include "platform/scene/engine.h"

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
        for (auto _ : state) runtime.Step({});
    }
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
}
BENCHMARK(BM_HeadlessLevelFrame)->Arg(1)->Arg(9)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
