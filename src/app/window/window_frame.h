#pragma once
// One frame of play in a window: the window's pointer into Input and the
// interface, the engine's frame, then the world and the interface drawn and
// shown. The desktop's loop and the browser's animation frame both run their
// frames through it, so the two play the same game.
//
// A scene that has just become active is not drawn at once: it runs
// kSettleFrames frames first (the boot opens the level; the level places its
// hoops, hangs its nets, shows its hint and raises its first ball), so that the
// first picture of a level is the settled level. Those frames are the caller's
// to run on the nominal 1/60 s, as fast as they go, the last picture staying up
// meanwhile; they count as frames run but not as frames drawn.
//
// While it lives it owns the engine's hooks (sampleInput, advanceClocks, draw);
// they are put back as they were when it goes.
//
// A window's start may run those frames before the window is open, on another
// thread (SettleUndrawn); the WindowFrame made afterwards is told how far they
// came, and draws the next frame.

#include <functional>
#include <memory>

#include "platform/input/input.h"

namespace swish {

class Engine;
class Renderer;
class Window;

inline constexpr int kSettleFrames = 16;

// How far the active scene has come through its settling frames.
class SettlingCount {
public:
    // Counts a frame run; true while it is one of the active scene's settling frames.
    bool Count(long long activation);
    // True while the scene of the last frame counted is settling.
    bool settling() const { return settling_; }
    // True when the next frame of `activation` is drawn (the scene is unchanged and has settled).
    bool Settled(long long activation) const { return activation == activation_ && frames_ >= kSettleFrames; }

private:
    long long activation_ = -1;  // the activation the frames below count for
    int frames_ = 0;             // frames the active scene has run
    bool settling_ = true;
};

inline constexpr float kFirstFrameSeconds = 1.0f / 60.0f;  // a first frame has no measured predecessor

using SampleListener = std::function<void(const PointerSample& pointer, float frameSeconds)>;

// Runs the frames the active scene settles in, with nothing drawn and the
// pointer at rest, as the window would run them before its first picture (of
// kFirstFrameSeconds each); on any thread, the engine's context current there.
// The hooks are put back as they were. `onSample` as for WindowFrame.
SettlingCount SettleUndrawn(Engine& engine, const SampleListener& onSample = {});

class WindowFrame {
public:
    // `onSample` (may be empty) sees every frame's pointer sample with the
    // frame time handed to the engine. `settled`: how far the active scene has
    // come through its settling frames already (SettleUndrawn's answer).
    WindowFrame(Engine& engine, Window& window, Renderer& renderer, std::function<void(float)> advanceClocks,
                SampleListener onSample = {}, SettlingCount settled = {});
    ~WindowFrame();
    WindowFrame(const WindowFrame&) = delete;
    WindowFrame& operator=(const WindowFrame&) = delete;

    // Runs one frame of `seconds` and shows it, unless the active scene is still
    // settling. Events are the caller's to pump first.
    void Run(float seconds);

    // Draws the scene as it stands and shows it, counting no frame (a window
    // shown again while play is paused must not stay black).
    void Redraw();

    // True while the active scene runs the frames it settles in, undrawn (as of
    // the last frame run).
    bool settling() const { return count_.settling(); }

    // Called after drawing, before the picture is shown (a screenshot reads it
    // here); false: the picture is not shown (the window closes at once).
    std::function<bool()> beforeShow;

    // Triangles of the interface drawn in the last frame.
    int interfaceTriangles() const;

private:
    Engine& engine_;
    Window& window_;
    Renderer& renderer_;
    SampleListener onSample_;
    float frameSeconds_ = 0.0f;
    bool redrawing_ = false;
    SettlingCount count_;
    struct Saved;
    std::unique_ptr<Saved> saved_;
};

}  // namespace swish
