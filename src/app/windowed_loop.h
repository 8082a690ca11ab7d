#pragma once
// Playing in a window: the frame loop on real time, drawn with OpenGL.
//
// Opens a window of options.windowWidth × options.windowHeight, wires the
// engine's hooks (pointer → Input → interface, drawing → world + interface →
// swap), and runs frames on the measured real frame time until the window is
// closed or options.frames frames have been drawn. While the window is
// minimised or unfocused no frames run and game time stands still; it resumes
// without a jump. With options.screenshot set, the last frame's picture is saved
// as a PNG. The engine's hooks are put back as they were before returning.
//
// Extras: `onSample` sees every frame's pointer sample as Input gets it, with
// the frame time handed to the engine (the recorder listens here); `bench`
// times every drawn frame (vsync is then off, so the figures show the work, not
// the display's pace).
//
// A scene that has just become active is not drawn at once: it runs
// kSettleFrames frames first (the boot opens the level; the level places its
// hoops, hangs its nets, shows its hint and raises its first ball), so that
// the first picture of a level is the settled level. Those frames run on the
// nominal 1/60 s, as fast as they go, the last picture staying up meanwhile;
// they count as frames run but not as frames drawn.

#include <functional>

#include "app/options.h"
#include "platform/input/input.h"

namespace swish {

class Engine;
class FrameBench;

inline constexpr int kSettleFrames = 16;

struct WindowedExtras {
    std::function<void(const PointerSample& pointer, float frameSeconds)> onSample;
    FrameBench* bench = nullptr;
};

// 0 when the run ended normally (closed, frame count reached, screenshot saved);
// 1 with one line on stderr when no window could be opened (no display, no
// OpenGL 3.3) or the screenshot could not be written.
int RunWindowed(Engine& engine, const Options& options, std::function<void(float)> advanceClocks,
                const WindowedExtras& extras = {});

}  // namespace swish
