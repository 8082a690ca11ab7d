#include "app/windowed_loop.h"

#include <SDL.h>

#include <iostream>
#include <string>

#include "app/frame_bench.h"
#include "platform/input/input.h"
#include "platform/render/gl_renderer.h"
#include "platform/render/window.h"
#include "platform/scene/engine.h"
#include "platform/ui/ui_draw_list.h"
#include "platform/ui/ui_system.h"

namespace swish {

namespace {

constexpr float kFirstFrameSeconds = 1.0f / 60.0f;  // the first frame has no measured predecessor
constexpr int kPausedWaitMilliseconds = 100;        // how often a paused window looks for events

// Puts the engine's hooks back when the loop ends, however it ends.
struct HookGuard {
    Engine& engine;
    std::function<void()> sampleInput = engine.sampleInput;
    std::function<void(float)> advanceClocks = engine.advanceClocks;
    std::function<void(Scene&)> draw = engine.draw;
    ~HookGuard() {
        engine.sampleInput = sampleInput;
        engine.advanceClocks = advanceClocks;
        engine.draw = draw;
    }
};

}  // namespace

int RunWindowed(Engine& engine, const Options& options, std::function<void(float)> advanceClocks,
                const WindowedExtras& extras) {
    WindowSettings settings;
    settings.width = options.windowWidth;
    settings.height = options.windowHeight;
    // A screenshot run or a bench wants its frames as fast as they come, not at the display's pace.
    settings.vsync = options.screenshot.empty() && !extras.bench;
    std::string error;
    std::unique_ptr<Window> window = Window::Open(settings, error);
    if (!window) {
        std::cerr << "swishline: " << error << "\n";
        return 1;
    }
    std::unique_ptr<GlRenderer> renderer = GlRenderer::Create(error);
    if (!renderer) {
        std::cerr << "swishline: " << error << "\n";
        return 1;
    }

    HookGuard guard{engine};
    UiDrawList ui;
    bool lastFrame = false;
    bool shotFailed = false;
    bool settling = true;             // the active scene is not drawn yet
    long long sceneActivation = -1;   // the activation the frames below count for
    int sceneFrames = 0;              // frames the active scene has run
    long long drawnFrames = 0;
    float frameSeconds = kFirstFrameSeconds;  // what this frame hands the engine
    engine.sampleInput = [&] {
        const PointerSample sample = window->pointer();
        Input::Feed(sample);
        Input::FeedBackButton(window->backPressed());
        if (extras.onSample) extras.onSample(sample, frameSeconds);
        Ui::ProcessPointer(engine.activeScene());
    };
    engine.advanceClocks = std::move(advanceClocks);
    engine.draw = [&](Scene& scene) {
        if (engine.scenes().activations() != sceneActivation) {
            sceneActivation = engine.scenes().activations();
            sceneFrames = 0;
        }
        settling = ++sceneFrames <= kSettleFrames;
        if (settling) return;
        lastFrame = options.frames >= 0 && drawnFrames + 1 >= options.frames;
        ++drawnFrames;
        ui.Clear();
        Ui::BuildDrawList(scene, ui);
        renderer->Draw(scene, ui);
        if (lastFrame && !options.screenshot.empty()) {
            Image shot;
            if (!renderer->ReadPixels(shot) || !WritePng(shot, options.screenshot)) shotFailed = true;
        }
        window->Swap();
    };

    if (options.frames == 0 && options.screenshot.empty()) return 0;  // asked for no frames at all
    Uint64 last = 0;  // 0: no frame yet (or just resumed or settling), use the nominal first frame time
    const double ticksPerSecond = double(SDL_GetPerformanceFrequency());
    while (true) {
        window->PumpEvents();
        if (window->quitRequested() || engine.quitRequested()) break;
        if (window->paused()) {
            window->WaitEvents(kPausedWaitMilliseconds);
            last = 0;  // the time spent paused is not game time
            continue;
        }
        const Uint64 now = SDL_GetPerformanceCounter();
        const float dt = last == 0 || settling ? kFirstFrameSeconds : float(double(now - last) / ticksPerSecond);
        last = now;
        frameSeconds = dt;
        const bool measured = extras.bench && !settling;
        if (measured) extras.bench->BeginFrame();
        engine.Frame(dt);
        if (measured) extras.bench->EndFrame(dt);
        if (lastFrame) break;
    }
    // A screenshot asked for but never taken (closed before the last frame) is a failure too.
    if (!options.screenshot.empty() && (shotFailed || !lastFrame)) {
        std::cerr << "swishline: could not save the screenshot to " << options.screenshot << "\n";
        return 1;
    }
    return 0;
}

}  // namespace swish
