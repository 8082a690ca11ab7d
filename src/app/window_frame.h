#pragma once
// One frame of play in a window: the window's pointer into Input and the
// interface, the engine's frame, then the world and the interface drawn and
// shown. The desktop's loop and the browser's animation frame both run their
// frames through it, so the two play the same game.
//
// While it lives it owns the engine's hooks (sampleInput, advanceClocks, draw);
// they are put back as they were when it goes.

#include <functional>
#include <memory>

#include "platform/input/input.h"

namespace swish {

class Engine;
class Renderer;
class Window;

class WindowFrame {
public:
    using SampleListener = std::function<void(const PointerSample& pointer, float frameSeconds)>;

    // `onSample` (may be empty) sees every frame's pointer sample with the
    // frame time handed to the engine.
    WindowFrame(Engine& engine, Window& window, Renderer& renderer, std::function<void(float)> advanceClocks,
                SampleListener onSample = {});
    ~WindowFrame();
    WindowFrame(const WindowFrame&) = delete;
    WindowFrame& operator=(const WindowFrame&) = delete;

    // Runs one frame of `seconds` and shows it. Events are the caller's to pump first.
    void Run(float seconds);

    // Called after drawing, before the picture is shown (a screenshot reads it here).
    std::function<void()> beforeShow;

    // Triangles of the interface drawn in the last frame.
    int interfaceTriangles() const;

private:
    Engine& engine_;
    Window& window_;
    Renderer& renderer_;
    SampleListener onSample_;
    float frameSeconds_ = 0.0f;
    struct Saved;
    std::unique_ptr<Saved> saved_;
};

}  // namespace swish
