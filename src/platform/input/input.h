#pragma once
// The one pointer: the mouse, or the first finger on a touch screen.
//
// Positions are pixels from the bottom-left corner of the window. A backend
// feeds one sample per frame (step 1 of the frame); "went down" and "went up"
// are derived from the held state of the previous sample, so that a recorded
// stream of (held, position) samples replays to exactly the same input.

#include "platform/math/vector2.h"
#include "platform/math/vector3.h"

namespace swish {

struct PointerSample {
    bool held = false;
    Vector2 position;
};

class Input {
public:
    // Button 0 is the only button (the finger).
    static bool GetMouseButton(int button = 0) { return button == 0 && held_; }
    static bool GetMouseButtonDown(int button = 0) { return button == 0 && down_; }
    static bool GetMouseButtonUp(int button = 0) { return button == 0 && up_; }
    // The pointer's position in pixels, z = 0.
    static Vector3 mousePosition() { return Vector3{position_.x, position_.y, 0}; }
    static const PointerSample& lastSample() { return last_; }
    // The press under way (held, or let go this frame) went down on an
    // interface element that took it (a button, a switch, a slider): it is
    // that element's, and play must not read it as a tap or a slide.
    static bool pressTakenByInterface() { return taken_ && (held_ || up_); }
    // The back key (Escape on the desktop, the back button on phones) went down this frame.
    static bool GetBackButtonDown() { return back_; }

    // Called by the backend once per frame.
    static void Feed(const PointerSample& sample);
    // Called by the backend once per frame, after Feed: whether the back key went down.
    static void FeedBackButton(bool wentDown) { back_ = wentDown; }
    // Called by the interface when it hands the press that went down this frame to an element.
    static void TakePressForInterface() { taken_ = down_; }
    // Forgets the pointer (a new run, a test).
    static void Reset();

private:
    static inline bool held_ = false, down_ = false, up_ = false;
    static inline bool taken_ = false, back_ = false;
    static inline Vector2 position_;
    static inline PointerSample last_;
};

// The size of the drawing surface in pixels (framebuffer pixels on high-DPI screens).
class Screen {
public:
    static int width() { return width_; }
    static int height() { return height_; }
    static void SetSize(int w, int h) {
        width_ = w;
        height_ = h;
    }

private:
    static inline int width_ = 540, height_ = 960;
};

}  // namespace swish
