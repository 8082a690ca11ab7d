// What a level costs at start-up: reading and validating its file, and the
// reachability check of its hoops on top. The floor is parsing the same text
// as plain JSON; compare the three in one run.
#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <string>

#include <nlohmann/json.hpp>

#include "scenes/level_file.h"
#include "scenes/level_reach.h"

namespace {

std::string LevelText() {
    std::ifstream in(std::string(SWISH_SOURCE_DIR) + "/assets/levels/level09.json", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void BM_PlainJson(benchmark::State& state) {
    const std::string text = LevelText();
    for (auto _ : state) benchmark::DoNotOptimize(nlohmann::json::parse(text));
}
BENCHMARK(BM_PlainJson)->Unit(benchmark::kMicrosecond);

void BM_LoadLevel(benchmark::State& state) {
    const std::string text = LevelText();
    for (auto _ : state) benchmark::DoNotOptimize(swish::ParseLevel(text, "level09.json"));
}
BENCHMARK(BM_LoadLevel)->Unit(benchmark::kMicrosecond);

void BM_ReachabilityCheck(benchmark::State& state) {
    const swish::LevelData level = swish::ParseLevel(LevelText(), "level09.json");
    for (auto _ : state) benchmark::DoNotOptimize(swish::FindUnreachable(level));
}
BENCHMARK(BM_ReachabilityCheck)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
