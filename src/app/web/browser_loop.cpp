#include "app/web/browser_loop.h"

#include <emscripten.h>

#include <iostream>
#include <memory>
#include <string>

#include "app/bench/frame_bench.h"
#include "app/runtime.h"
#include "app/web/match_events.h"
#include "app/window/window_frame.h"
#include "platform/render/gl_renderer.h"
#include "platform/render/window.h"

namespace swish {

namespace {

// A browser sends no animation frames to a hidden tab: a gap this long means
// the player was away, and play resumes as if from a first frame.
constexpr double kAwayMilliseconds = 1000.0;
constexpr long long kBenchFrames = 600;  // timed frames of a ?bench page

struct BrowserGame {
    explicit BrowserGame(Runtime& r) : runtime(r) {}
    Runtime& runtime;
    std::unique_ptr<Window> window;
    std::unique_ptr<GlRenderer> renderer;
    std::unique_ptr<WindowFrame> frame;
    MatchEvents events{std::cout};
    std::unique_ptr<FrameBench> bench;  // a ?bench page only
    double lastMilliseconds = 0.0;      // 0: no frame yet, or just back from a hidden tab
    long long frames = 0;
};

void AnimationFrame(void* data) {
    BrowserGame& game = *static_cast<BrowserGame*>(data);
    game.window->PumpEvents();
    if (game.window->paused()) {
        game.lastMilliseconds = 0.0;  // the time spent away is not game time
        return;
    }
    const double now = emscripten_get_now();
    const double gap = now - game.lastMilliseconds;
    const float dt = game.lastMilliseconds == 0.0 || gap > kAwayMilliseconds ? kFirstFrameSeconds : float(gap / 1000.0);
    game.lastMilliseconds = now;
    const bool timed = game.bench && game.frames >= 1 && game.frames <= kBenchFrames;  // not the level's build
    if (timed) game.bench->BeginFrame();
    game.frame->Run(dt);
    // A scene that has just become active settles within this animation frame,
    // so the page's next picture is the settled level.
    while (game.frame->settling()) game.frame->Run(kFirstFrameSeconds);
    if (timed) {
        game.renderer->Finish();  // the frame's drawing done, not only asked for
        game.bench->EndFrame(dt);
        if (game.frames == kBenchFrames) std::cout << game.bench->Report("browser") << std::flush;
    }
    game.events.Watch(game.runtime.scene());
    if (++game.frames == 1) EM_ASM({ if (Module.swishFirstFrame) Module.swishFirstFrame(); });
}

}  // namespace

int RunInBrowser(Runtime& runtime, bool bench) {
    WindowSettings settings;
    std::string error;
    std::unique_ptr<Window> window = Window::Open(settings, error);
    if (!window) {
        std::cerr << "swishline: " << error << "\n";
        return 1;
    }
    GlRenderer::Settings drawing;
    drawing.samples = 0;  // the canvas is multisampled by the browser (see Window)
    std::unique_ptr<GlRenderer> renderer = GlRenderer::Create(error, drawing);
    if (!renderer) {
        std::cerr << "swishline: " << error << "\n";
        return 1;
    }
    // Lives with the page: the browser calls back into it until the tab closes.
    auto* game = new BrowserGame(runtime);
    game->window = std::move(window);
    game->renderer = std::move(renderer);
    if (bench) game->bench = std::make_unique<FrameBench>(runtime.engine());
    game->frame = std::make_unique<WindowFrame>(runtime.engine(), *game->window, *game->renderer,
                                                [&runtime](float dt) { runtime.AdvanceClocks(dt); });
    // 0 frames per second: on the browser's animation frame. No simulated endless
    // loop: main returns and the page goes on calling AnimationFrame.
    emscripten_set_main_loop_arg(AnimationFrame, game, 0, false);
    return 0;
}

}  // namespace swish
