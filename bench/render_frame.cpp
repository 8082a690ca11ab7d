// Drawing speed of the demo court in a real 540 × 960 window under Mesa's software
// renderer (a private Xvfb is started when there is no display):
//  - DemoFrame: one whole frame (simulation, world, interface, swap), median and
//    99th percentile in milliseconds, and the frames per second of the median;
//  - StartToFirstFrame: a fresh process from its start to its first presented
//    frame, and that process's peak resident memory after 300 frames.
// LIBGL_ALWAYS_SOFTWARE=1 is set, so a machine with a GPU measures llvmpipe too.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/input/input.h"
#include "platform/render/gl_renderer.h"
#include "platform/render/window.h"
#include "platform/scene/engine.h"
#include "platform/ui/ui_system.h"
#include "support/game/demo_scene.h"

// The window tests' Xvfb starter, shared rather than written twice.
#include "support/xvfb.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr float kFrame = 1.0f / 60.0f;
constexpr const char* kChildFlag = "--first-frame-child";

// The demo in a window, ready to run frames.
struct DemoWindow {
    swish::Engine engine;
    std::unique_ptr<swish::Window> window;
    std::unique_ptr<swish::GlRenderer> renderer;
    swish::UiDrawList ui;
    std::string error;

    bool Open() {
        swish::WindowSettings settings;
        settings.vsync = false;  // measure the work, not the display's pace
        window = swish::Window::Open(settings, error);
        if (!window) return false;
        renderer = swish::GlRenderer::Create(error);
        if (!renderer) return false;
        engine.scenes().OpenNow("demo", swish::BuildDemoScene);
        engine.sampleInput = [this] {
            window->PumpEvents();
            swish::Input::Feed(window->pointer());
            swish::Ui::ProcessPointer(engine.activeScene());
        };
        engine.draw = [this](swish::Scene& scene) {
            ui.Clear();
            swish::Ui::BuildDrawList(scene, ui);
            renderer->Draw(scene, ui);
            window->Swap();
        };
        return true;
    }
};

double Percentile(std::vector<double> v, double p) {
    std::sort(v.begin(), v.end());
    const size_t i = std::min(v.size() - 1, size_t(p * double(v.size() - 1) + 0.5));
    return v[i];
}

bool EnsureDisplay(benchmark::State& state) {
    std::string error;
    if (swish::testing::EnsureDisplay(error)) return true;
    state.SkipWithError(error.c_str());
    return false;
}

void DemoFrame(benchmark::State& state) {
    if (!EnsureDisplay(state)) return;
    DemoWindow demo;
    if (!demo.Open()) {
        state.SkipWithError(demo.error.c_str());
        return;
    }
    for (int i = 0; i < 60; ++i) demo.engine.Frame(kFrame);  // shaders built, textures uploaded

    std::vector<double> ms;
    for (auto _ : state) {
        const auto start = Clock::now();
        demo.engine.Frame(kFrame);
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        state.SetIterationTime(seconds);
        ms.push_back(seconds * 1e3);
    }
    const double median = Percentile(ms, 0.5);
    state.counters["median_ms"] = median;
    state.counters["p99_ms"] = Percentile(ms, 0.99);
    state.counters["fps_median"] = 1e3 / median;
    state.counters["triangles"] = demo.renderer->stats().triangles;
}
BENCHMARK(DemoFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(600);

// The child: draws its first frame, says so, runs 300 frames, reports its peak memory.
int RunChild(int fd) {
    DemoWindow demo;
    if (!demo.Open()) {
        std::fprintf(stderr, "%s\n", demo.error.c_str());
        return 1;
    }
    demo.engine.Frame(kFrame);
    const char presented = 'F';
    if (write(fd, &presented, 1) != 1) return 1;
    for (int i = 0; i < 300; ++i) demo.engine.Frame(kFrame);
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const long kilobytes = usage.ru_maxrss;
    if (write(fd, &kilobytes, sizeof kilobytes) != sizeof kilobytes) return 1;
    return 0;
}

std::string selfPath;

void StartToFirstFrame(benchmark::State& state) {
    if (!EnsureDisplay(state)) return;
    std::vector<double> startMs;
    double peakMb = 0;
    for (auto _ : state) {
        int fds[2];
        if (pipe(fds) != 0) {
            state.SkipWithError("no pipe");
            return;
        }
        const auto start = Clock::now();
        const pid_t pid = fork();
        if (pid == 0) {
            close(fds[0]);
            const std::string fd = std::to_string(fds[1]);
            execl(selfPath.c_str(), selfPath.c_str(), kChildFlag, fd.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        char presented = 0;
        const bool first = read(fds[0], &presented, 1) == 1;
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        long kilobytes = 0;
        const bool memory = read(fds[0], &kilobytes, sizeof kilobytes) == sizeof kilobytes;
        close(fds[0]);
        int status = 0;
        waitpid(pid, &status, 0);
        if (!first || !memory || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("the child process did not draw its frames");
            return;
        }
        state.SetIterationTime(seconds);
        startMs.push_back(seconds * 1e3);
        peakMb = std::max(peakMb, double(kilobytes) / 1024.0);
    }
    state.counters["median_ms"] = Percentile(startMs, 0.5);
    state.counters["peak_rss_mb"] = peakMb;
}
BENCHMARK(StartToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
    if (argc == 3 && std::strcmp(argv[1], kChildFlag) == 0) return RunChild(std::atoi(argv[2]));
    char path[4096] = {};
    const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    selfPath = n > 0 ? std::string(path, size_t(n)) : std::string(argv[0]);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
