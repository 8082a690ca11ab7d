#pragma once
// Playing in a window: the frame loop on real time, drawn with OpenGL.
//
// Opens a window of options.windowWidth × options.windowHeight, wires the
// engine's hooks (pointer → Input → interface, drawing → world + interface →
// swap), and runs frames on the measured real frame time until the window is
// closed or options.frames frames have been drawn. While the window is
// minimised or unfocused no frames run and game time stands still; it resumes
// without a jump. With options.screenshot set, the last frame's picture is saved
// as a PNG. The last frame of a run that ends on its frame count is drawn (and
// read back for the screenshot) but not shown: the window closes at once. The
// engine's hooks are put back as they were before returning.
//
// Frames keep the display's pace: vsync when the system grants it, otherwise a
// FrameLimiter at the display's refresh rate (60 Hz when it does not say);
// options.fps caps them at another rate instead (0: no cap).
//
// Extras: `onSample` sees every frame's pointer sample as Input gets it, with
// the frame time handed to the engine (the recorder listens here); `bench`
// times every drawn frame (uncapped then, so the figures show the work, not
// the display's pace; so are screenshot runs).
//
// A scene that has just become active runs its settling frames (see
// WindowFrame) before it is drawn; they count as frames run, not drawn.
//
// The two halves can be had apart, for a start that builds the game while the
// window opens: OpenGameWindow opens the window (unseen until shown) and its
// renderer with no engine yet, and RunInWindow plays in it.

#include <functional>
#include <memory>
#include <string>

#include "app/options.h"
#include "app/window/window_frame.h"
#include "platform/input/input.h"

namespace swish {

class Engine;
class FrameBench;
class GlRenderer;
class Window;

struct WindowedExtras {
    std::function<void(const PointerSample& pointer, float frameSeconds)> onSample;
    FrameBench* bench = nullptr;
    // Called once, as the last frame is drawn or as the window starts closing.
    std::function<void()> onClosing;
    // How far the active scene has come through its settling frames before the window's first frame.
    SettlingCount settled;
    // The process may end once the run is over (see ProcessEnd): where it
    // does, the window is hidden at the end and left open, with its renderer,
    // for the process's end to close.
    bool leaveOpenToExit = false;
};

// An open window with its renderer, its context current on this thread.
struct GameWindow {
    std::unique_ptr<Window> window;
    std::unique_ptr<GlRenderer> renderer;
    GameWindow();
    GameWindow(GameWindow&&) noexcept;
    GameWindow& operator=(GameWindow&&) noexcept;
    ~GameWindow();  // the renderer first, while its context lives
};

// Opens the window the options ask for (shown, unless `shown` is false) and
// its renderer; false with one line in `error` when it cannot (no display, no
// OpenGL 3.3). `bench`: frames will be timed (uncapped).
bool OpenGameWindow(const Options& options, bool bench, bool shown, GameWindow& out, std::string& error);

// 0 when the run ended normally (closed, frame count reached, screenshot saved);
// 1 with one line on stderr when no window could be opened (no display, no
// OpenGL 3.3) or the screenshot could not be written.
int RunWindowed(Engine& engine, const Options& options, std::function<void(float)> advanceClocks,
                const WindowedExtras& extras = {});
// The same in a window opened already, which it shows and closes (or leaves
// open: WindowedExtras::leaveOpenToExit).
int RunInWindow(GameWindow opened, Engine& engine, const Options& options, std::function<void(float)> advanceClocks,
                const WindowedExtras& extras = {});

}  // namespace swish
