#pragma once
// The one pointer: the mouse, or the first finger on a touch screen.
//
// Positions are pixels from the bottom-left corner of the window. A backend
// feeds one sample per frame (step 1 of the frame); "went down" and "went up"
// are derived from the held state of the previous sample, so that a recorded
// stream of (held, position) samples replays to exactly the same input. The
// pointer and the screen size are kept in the engine context of the calling
// thread.

#include "platform/context/engine_context.h"
#include "platform/input/pointer_sample.h"
#include "platform/math/vector2.h"
#include "platform/math/vector3.h"

namespace swish {

class Input {
public:
    // Button 0 is the only button (the finger).
    static bool GetMouseButton(int button = 0) { return button == 0 && pointer().held; }
    static bool GetMouseButtonDown(int button = 0) { return button == 0 && pointer().down; }
    static bool GetMouseButtonUp(int button = 0) { return button == 0 && pointer().up; }
    // The pointer's position in pixels, z = 0.
    static Vector3 mousePosition() {
        const Vector2 p = pointer().position;
        return Vector3{p.x, p.y, 0};
    }
    static const PointerSample& lastSample() { return pointer().last; }
    // The press under way (held, or let go this frame) went down on an
    // interface element that took it (a button, a switch, a slider): it is
    // that element's, and play must not read it as a tap or a slide.
    static bool pressTakenByInterface() {
        const PointerState& p = pointer();
        return p.takenByInterface && (p.held || p.up);
    }
    // The back key (Escape on the desktop, the back button on phones) went down this frame.
    static bool GetBackButtonDown() { return pointer().backDown; }

    // Called by the backend once per frame.
    static void Feed(const PointerSample& sample);
    // Called by the backend once per frame, after Feed: whether the back key went down.
    static void FeedBackButton(bool wentDown) { pointer().backDown = wentDown; }
    // Called by the interface when it hands the press that went down this frame to an element.
    static void TakePressForInterface() {
        PointerState& p = pointer();
        p.takenByInterface = p.down;
    }
    // Forgets the pointer (a new run, a test).
    static void Reset();

private:
    static PointerState& pointer() { return EngineContext::Current().pointer; }
};

// The size of the drawing surface in pixels (framebuffer pixels on high-DPI screens).
class Screen {
public:
    static int width() { return size().width; }
    static int height() { return size().height; }
    static void SetSize(int w, int h) { size() = ScreenSize{w, h}; }

private:
    static ScreenSize& size() { return EngineContext::Current().screen; }
};

}  // namespace swish
