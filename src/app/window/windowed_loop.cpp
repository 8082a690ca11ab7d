#include "app/window/windowed_loop.h"

#include <chrono>
#include <future>
#include <iostream>
#include <memory>
#include <string>
#include <system_error>
#include <utility>

#include "app/bench/frame_bench.h"
#include "app/process_end.h"
#include "app/start_trace.h"
#include "app/stop_signals.h"
#include "app/window/window_frame.h"
#include "platform/render/frame_limiter.h"
#include "platform/render/gl_renderer.h"
#include "platform/render/window.h"
#include "platform/scene/engine.h"
#include "platform/text/quoted.h"

namespace swish {

namespace {

constexpr int kPausedWaitMilliseconds = 100;        // how often a paused window looks for events
constexpr double kDefaultPace = 60.0;               // frames a second when the display does not say

// A screenshot run or a bench wants its frames as fast as they come, not at the
// display's pace.
bool RunsUncapped(const Options& options, bool bench) { return !options.screenshot.empty() || bench; }

// A screenshot run plays each frame as a sixtieth of a second of game time,
// however quickly it was drawn, so that the same save and seed always give the
// same picture (on a busy machine as on a quiet one).
bool PlaysEvenFrames(const Options& options) { return !options.screenshot.empty(); }

// Writes the screenshot on a thread of its own, so that the window closes
// meanwhile; at once where no thread can be started. True when it was written.
std::future<bool> SaveAside(Image shot, const std::string& path) {
    auto picture = std::make_shared<const Image>(std::move(shot));  // handed over, never copied
    try {
        return std::async(std::launch::async, [picture, path] { return WritePng(*picture, path); });
    } catch (const std::system_error&) {
        std::promise<bool> saved;
        saved.set_value(WritePng(*picture, path));
        return saved.get_future();
    }
}

}  // namespace

GameWindow::GameWindow() = default;
GameWindow::GameWindow(GameWindow&&) noexcept = default;
GameWindow& GameWindow::operator=(GameWindow&&) noexcept = default;
GameWindow::~GameWindow() { renderer.reset(); }

bool OpenGameWindow(const Options& options, bool bench, bool shown, GameWindow& out, std::string& error) {
    WindowSettings settings;
    settings.width = options.windowWidth;
    settings.height = options.windowHeight;
    settings.visible = shown;
    // A cap asked for is kept by the limiter alone.
    settings.vsync = !RunsUncapped(options, bench) && !options.fps;
    GameWindow opened;
    opened.window = Window::Open(settings, error);
    if (!opened.window) return false;
    StartTrace::Mark("window open");
    opened.renderer = GlRenderer::Create(error);
    if (!opened.renderer) return false;
    StartTrace::Mark("shaders compiled");
    out = std::move(opened);
    return true;
}

int RunWindowed(Engine& engine, const Options& options, std::function<void(float)> advanceClocks,
                const WindowedExtras& extras) {
    GameWindow opened;
    std::string error;
    if (!OpenGameWindow(options, extras.bench != nullptr, /*shown=*/true, opened, error)) {
        std::cerr << "swishline: " << error << "\n";
        return 1;
    }
    return RunInWindow(std::move(opened), engine, options, std::move(advanceClocks), extras);
}

int RunInWindow(GameWindow opened, Engine& engine, const Options& options, std::function<void(float)> advanceClocks,
                const WindowedExtras& extras) {
    std::unique_ptr<Window> window = std::move(opened.window);
    std::unique_ptr<GlRenderer> renderer = std::move(opened.renderer);
    window->Show();
    const bool uncapped = RunsUncapped(options, extras.bench != nullptr);

    // Without vsync nothing else waits between frames: the limiter keeps the
    // display's pace (60 frames a second when it does not say), or the cap asked for.
    const int refresh = window->refreshRate();
    const double pace = uncapped || window->vsync() ? 0.0 : options.fps.value_or(refresh > 0 ? refresh : kDefaultPace);
    FrameLimiter limiter(pace);

    bool lastFrame = false;
    bool shotFailed = false;
    std::future<bool> savingShot;  // the screenshot, being written while the window closes
    long long drawnFrames = 0;
    auto frame = std::make_unique<WindowFrame>(engine, *window, *renderer, std::move(advanceClocks), extras.onSample,
                                               extras.settled);
    // The sound stops as the last frame is drawn (it would not be heard), or as the window starts closing.
    bool closing = false;
    auto beginClosing = [&] {
        if (!closing && extras.onClosing) extras.onClosing();
        closing = true;
    };
    frame->beforeShow = [&] {
        if (drawnFrames == 0) StartTrace::Mark("first frame drawn");
        lastFrame = options.frames >= 0 && ++drawnFrames >= options.frames;
        if (!lastFrame) return true;
        beginClosing();
        if (!options.screenshot.empty()) {
            Image shot;
            if (renderer->ReadPixels(shot))
                savingShot = SaveAside(std::move(shot), options.screenshot);
            else
                shotFailed = true;
        }
        return false;  // the window closes at once: nobody would see it shown
    };

    if (options.frames == 0 && options.screenshot.empty()) return 0;  // asked for no frames at all
    using Clock = FrameLimiter::Clock;
    Clock::time_point last{};  // none: no frame yet (or just resumed or settling), use the nominal first frame time
    while (true) {
        window->PumpEvents();
        if (window->quitRequested() || engine.quitRequested() || StopSignals::Requested()) break;
        if (window->paused()) {
            // No frames run, but a window shown again must not stay black: draw the scene as it stands.
            if (window->TakeExposed()) frame->Redraw();
            window->WaitEvents(kPausedWaitMilliseconds);
            last = {};  // the time spent paused is not game time
            limiter.Restart();
            continue;
        }
        window->TakeExposed();  // this frame draws anyway
        const Clock::time_point now = Clock::now();
        const float dt = last == Clock::time_point{} || frame->settling() || PlaysEvenFrames(options)
                             ? kFirstFrameSeconds
                             : float(std::chrono::duration<double>(now - last).count());
        last = now;
        const bool measured = extras.bench && !frame->settling();
        if (measured) extras.bench->BeginFrame();
        frame->Run(dt);
        if (measured) {
            extras.bench->EndFrame(dt);
            extras.bench->NoteDrawn(renderer->stats().triangles, frame->interfaceTriangles());
        }
        if (lastFrame) break;
        if (!frame->settling()) limiter.Wait();  // a settling scene runs its frames as fast as they go
    }
    // The window goes (the engine's hooks put back first) while the screenshot is
    // written: closed, or hidden and left open for the process's end to close.
    beginClosing();
    frame.reset();
    if (extras.leaveOpenToExit && ProcessEnd::MayLeaveOpen()) {
        window->Hide();
        ProcessEnd::LeaveOpen(std::move(renderer));
        ProcessEnd::LeaveOpen(std::move(window));
    }
    renderer.reset();
    window.reset();
    if (savingShot.valid() && !savingShot.get()) shotFailed = true;
    StartTrace::Mark("window closed");
    if (StopSignals::Requested()) return StopSignals::ExitStatus();
    // A screenshot asked for but never taken (closed before the last frame) is a failure too.
    if (!options.screenshot.empty() && (shotFailed || !lastFrame)) {
        std::cerr << "swishline: could not save the screenshot to " << OneLine(options.screenshot, 200) << "\n";
        return 1;
    }
    return 0;
}

}  // namespace swish
