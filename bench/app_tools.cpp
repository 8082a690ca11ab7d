// The app's tools at full size (figures in docs/performance.md):
//  - BalanceEveryLevel: `swishline balance` over every level, 1,000 matches per
//    level at skill 0.8, on all cores: wall time and matches per second;
//  - HeadlessMatch: one autoplay match on the last level at skill 0.8 from a
//    fresh save, with the --bench figures as counters (frame median and 99th
//    percentile in microseconds, simulated seconds per wall second, the shares
//    of physics and behaviours);
//  - DrawnMatch: the same match played in a 540 × 960 window under the software
//    renderer (a private Xvfb when there is no display), the player model moving
//    the system pointer: the --bench figures of the drawn frames.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

#include "app/autoplay/autoplay.h"
#include "app/autoplay/autoplay_player.h"
#include "app/balance/balance.h"
#include "app/bench/frame_bench.h"
#include "app/match_loop.h"
#include "app/runtime.h"
#include "app/scratch_save.h"
#include "app/window/windowed_loop.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene.h"
#include "platform/store/save_database.h"
#include "platform/store/store.h"
#include "scenes/build_list.h"
#include "throwing/throw.h"

#include "support/xvfb.h"

namespace {

using namespace swish;

std::string Assets() { return std::string(SWISH_SOURCE_DIR) + "/assets"; }
int LastLevel() { return int(LoadGameBuild(Assets(), false).levels.size()); }

void PutFigures(benchmark::State& state, const FrameBench::Figures& f) {
    const FramePhaseTimes& p = f.phases;
    const double measured = p.input + p.behaviours + p.physics + p.upkeep + p.draw;
    state.counters["frames"] = double(f.frames);
    state.counters["median_us"] = f.median * 1e6;
    state.counters["p99_us"] = f.p99 * 1e6;
    state.counters["worst_ms"] = f.worst * 1e3;
    state.counters["sim_per_wall"] = f.wallSeconds > 0 ? f.simulatedSeconds / f.wallSeconds : 0.0;
    state.counters["physics_pct"] = measured > 0 ? 100.0 * p.physics / measured : 0.0;
    state.counters["behaviours_pct"] = measured > 0 ? 100.0 * p.behaviours / measured : 0.0;
    state.counters["drawing_pct"] = measured > 0 ? 100.0 * p.draw / measured : 0.0;
}

void BalanceEveryLevel(benchmark::State& state) {
    Options o;
    o.assetsDir = Assets();
    o.seed = 1;
    o.balanceOptions.matches = int(state.range(0));
    o.balanceOptions.skills = {0.8f};
    int matches = 0;
    for (auto _ : state) {
        BalanceTable table;
        std::string error;
        if (!PlayBalance(o, table, error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        matches += int(table.levels.size()) * o.balanceOptions.matches;
    }
    state.counters["matches_per_s"] = benchmark::Counter(double(matches), benchmark::Counter::kIsRate);
}
BENCHMARK(BalanceEveryLevel)->Arg(1000)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

void HeadlessMatch(benchmark::State& state) {
    ScratchSave scratch;
    const int level = LastLevel();
    FrameBench::Figures total;
    unsigned long long seed = 1;
    for (auto _ : state) {
        Options o;
        o.headless = true;
        o.autoplay = true;
        o.noAds = true;
        o.assetsDir = Assets();
        o.savePath = scratch.NewPath();
        o.scratchSave = true;
        o.seed = seed++;
        Runtime runtime(o);
        AutoplayPlayer player(0.8f, PlayerSeed(*o.seed));
        MatchLoop loop(runtime, PlayerModelSource(player, runtime), level);
        runtime.Boot();
        loop.EnterLevel();
        FrameBench bench(runtime.engine());
        loop.SetBench(&bench);
        MatchReport r;
        if (loop.PlayMatch(r) != MatchLoop::Outcome::Done) {
            state.SkipWithError("the match did not end");
            return;
        }
        total = bench.figures();  // the last match's figures; every match is alike
    }
    PutFigures(state, total);
}
BENCHMARK(HeadlessMatch)->Unit(benchmark::kMillisecond)->Iterations(20);

void DrawnMatch(benchmark::State& state) {
    std::string error;
    if (!testing::EnsureDisplay(error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    ScratchSave scratch;
    FrameBench::Figures figures;
    for (auto _ : state) {
        Options o;
        o.assetsDir = Assets();
        o.savePath = scratch.NewPath();
        o.scratchSave = true;
        o.seed = 3;
        o.noAds = true;
        o.bench = true;
        o.frames = 60 * 300;  // a safeguard: the match ends long before
        {
            std::unique_ptr<SaveDatabase> save = SaveDatabase::Open(o.savePath, std::cerr, SaveKind::Scratch);
            Store(*save).SetInt("Level", LastLevel());
        }
        Runtime runtime(o);
        AutoplayPlayer player(0.8f, 11);
        runtime.Boot();
        FrameBench bench(runtime.engine());
        WindowedExtras extras;
        extras.bench = &bench;
        bool held = false;
        int afterEnd = 0;
        // The model moves the system pointer, as the window tests do; the match's end closes the window.
        auto drive = [&](float dt) {
            runtime.AdvanceClocks(dt);
            GameObject* controller = runtime.scene().Find("BallControllerForPlayer");
            Throw* th = controller ? controller->GetComponent<Throw>() : nullptr;
            if (th && th->FinishGame) {
                if (++afterEnd == 3) {
                    SDL_Event quit{};
                    quit.type = SDL_QUIT;
                    SDL_PushEvent(&quit);
                }
                return;
            }
            const PointerSample s = player.NextSample(runtime.scene());
            SDL_Event e{};
            e.type = SDL_MOUSEMOTION;
            e.motion.x = int(std::lround(s.position.x));
            e.motion.y = Screen::height() - int(std::lround(s.position.y));
            SDL_PushEvent(&e);
            if (s.held != held) {
                SDL_Event b{};
                b.type = s.held ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
                b.button.button = SDL_BUTTON_LEFT;
                b.button.x = e.motion.x;
                b.button.y = e.motion.y;
                SDL_PushEvent(&b);
                held = s.held;
            }
        };
        if (RunWindowed(runtime.engine(), o, drive, extras) != 0) {
            state.SkipWithError("no window");
            return;
        }
        figures = bench.figures();
    }
    PutFigures(state, figures);
}
BENCHMARK(DrawnMatch)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
