// The floor that drawn frames are measured against: a bare SDL + OpenGL window
// of 540 × 960 (the game's own Window, nothing of the game), clearing to the
// sky's colour and drawing one screen-filling triangle per frame, vsync off,
// under Mesa's software renderer like the game's drawn frames. A drawn frame's
// time divided by this one's says what the game costs above putting a frame
// on the screen at all.
//  - BareWindowFrame: median and 99th percentile in milliseconds, frames per
//    second of the median.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/render/gl_api.h"
#include "platform/render/window.h"

// The window tests' Xvfb starter, shared rather than written twice.
#include "support/xvfb.h"

namespace {

using Clock = std::chrono::steady_clock;

const char* kVertex = SWISH_GLSL_PRELUDE R"(
const vec2 kCorners[3] = vec2[3](vec2(-1.0, -1.0), vec2(3.0, -1.0), vec2(-1.0, 3.0));
void main() { gl_Position = vec4(kCorners[gl_VertexID], 0.0, 1.0); }
)";
const char* kFragment = SWISH_GLSL_PRELUDE R"(
out vec4 colour;
void main() { colour = vec4(0.42, 0.76, 1.0, 1.0); }
)";

GLuint Program() {
    auto compile = [](GLenum kind, const char* source) {
        const GLuint s = glCreateShader(kind);
        glShaderSource(s, 1, &source, nullptr);
        glCompileShader(s);
        return s;
    };
    const GLuint p = glCreateProgram();
    glAttachShader(p, compile(GL_VERTEX_SHADER, kVertex));
    glAttachShader(p, compile(GL_FRAGMENT_SHADER, kFragment));
    glLinkProgram(p);
    GLint linked = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &linked);
    return linked ? p : 0;
}

double Percentile(std::vector<double> v, double p) {
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, size_t(p * double(v.size() - 1) + 0.5))];
}

void BareWindowFrame(benchmark::State& state) {
    std::string error;
    if (!swish::testing::EnsureDisplay(error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    swish::WindowSettings settings;
    settings.vsync = false;  // the work, not the display's pace
    auto window = swish::Window::Open(settings, error);
    if (!window) {
        state.SkipWithError(error.c_str());
        return;
    }
    const GLuint program = Program();
    if (!program) {
        state.SkipWithError("the floor's shaders do not build");
        return;
    }
    GLuint vao = 0;
    glGenVertexArrays(1, &vao);
    auto frame = [&] {
        window->PumpEvents();
        glViewport(0, 0, window->drawableWidth(), window->drawableHeight());
        glClearColor(0.18f, 0.49f, 0.96f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glUseProgram(program);
        glBindVertexArray(vao);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        window->Swap();
    };
    for (int i = 0; i < 60; ++i) frame();

    std::vector<double> ms;
    for (auto _ : state) {
        const auto start = Clock::now();
        frame();
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        state.SetIterationTime(seconds);
        ms.push_back(seconds * 1e3);
    }
    const double median = Percentile(ms, 0.5);
    state.counters["median_ms"] = median;
    state.counters["p99_ms"] = Percentile(ms, 0.99);
    state.counters["fps_median"] = 1e3 / median;
}
BENCHMARK(BareWindowFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(900);

}  // namespace

int main(int argc, char** argv) {
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
