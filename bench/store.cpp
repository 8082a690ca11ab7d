// Save store speed on a real file: every SetInt of the player's save is a committed, synced
// transaction; GetInt is a cached prepared statement. A scratch save (a replay's, a balance
// match's) skips the sync, and a save in memory is the floor of both: compare SetInt with
// SetIntScratch and SetIntInMemory of the same run. Run from a folder on the disk the game
// would use (TMPDIR).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <iostream>
#include <string>

#include "platform/store/store.h"

namespace {

// A save in a fresh temporary folder, removed afterwards.
class BenchSave {
public:
    explicit BenchSave(swish::SaveKind kind = swish::SaveKind::Player) {
        const char* base = std::getenv("TMPDIR");
        std::string pattern = std::string(base && *base ? base : "/tmp") + "/swish-bench-store-XXXXXX";
        folder_ = mkdtemp(pattern.data()) ? pattern : std::string();
        save = swish::SaveDatabase::Open(folder_ + "/save.db", std::cerr, kind);
    }
    ~BenchSave() {
        save.reset();
        std::error_code ec;
        if (!folder_.empty()) std::filesystem::remove_all(folder_, ec);
    }
    std::unique_ptr<swish::SaveDatabase> save;

private:
    std::string folder_;
};

void BM_SetInt(benchmark::State& state) {
    BenchSave bench;
    swish::Store store(*bench.save);
    int coins = 0;
    for (auto _ : state) store.SetInt("coins", ++coins);
    state.SetItemsProcessed(state.iterations());
    state.SetLabel(bench.save->inMemory() ? "in memory (file refused)" : "on file");
}
BENCHMARK(BM_SetInt)->Unit(benchmark::kMicrosecond)->UseRealTime();   // the sync to disk is wall time

void BM_SetIntScratch(benchmark::State& state) {
    BenchSave bench(swish::SaveKind::Scratch);
    swish::Store store(*bench.save);
    int coins = 0;
    for (auto _ : state) store.SetInt("coins", ++coins);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SetIntScratch)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The floor: the same statement on a save that never leaves memory.
void BM_SetIntInMemory(benchmark::State& state) {
    auto save = swish::SaveDatabase::OpenInMemory();
    swish::Store store(*save);
    int coins = 0;
    for (auto _ : state) store.SetInt("coins", ++coins);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SetIntInMemory)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_GetInt(benchmark::State& state) {
    BenchSave bench;
    swish::Store store(*bench.save);
    for (int i = 0; i < 200; ++i) store.SetInt("key" + std::to_string(i), i);   // a save of typical size
    store.SetInt("coins", 300);
    for (auto _ : state) benchmark::DoNotOptimize(store.GetInt("coins"));
    state.SetItemsProcessed(state.iterations());
    state.SetLabel(bench.save->inMemory() ? "in memory (file refused)" : "on file");
}
BENCHMARK(BM_GetInt)->Unit(benchmark::kMicrosecond);

void BM_SetString(benchmark::State& state) {
    BenchSave bench;
    swish::Store store(*bench.save);
    // Two values in turn: SQLite skips a write that would leave the row as it was.
    const std::string skins[2] = {"striped-orange-and-white", "flame-red"};
    int turn = 0;
    for (auto _ : state) store.SetString("skin", skins[++turn % 2]);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SetString)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
