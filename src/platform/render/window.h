#pragma once
// The game's window: SDL2 with an OpenGL 3.3 core context (in the browser: the
// page's canvas with a WebGL 2 / OpenGL ES 3.0 context), portrait by default,
// resizable and high-DPI aware. Screen's size is kept equal to the drawable
// (framebuffer) size in pixels, which is also what pointer positions are measured in.
//
// Pointer: the mouse, or the first finger on a touch screen (other fingers are
// ignored until it lifts). A press and release that both happen between two
// PumpEvents calls still read as held for that frame, so a quick tap is never lost.
//
// The window is paused while minimised, hidden or without focus; the loop stops
// advancing game time then. It pauses only on the system saying so, never because
// focus was never given (a window under a bare X server without a window manager
// still runs).

#include <memory>
#include <string>

#include "platform/input/input.h"

struct SDL_Window;
union SDL_Event;

namespace swish {

struct WindowSettings {
    std::string title = "Swishline";
    int width = 540;           // window size in screen points (pixels on a normal display)
    int height = 960;
    bool vsync = true;
    bool resizable = true;
    bool visible = true;
};

class Window {
public:
    // Opens the window and makes its GL context current; nullptr with the reason
    // in `error` (one line: no display, no OpenGL 3.3...).
    static std::unique_ptr<Window> Open(const WindowSettings& settings, std::string& error);
    // SDL catches SIGINT and SIGTERM itself and turns them into a quit event unless
    // told not to; a program that serves those signals itself calls this before any
    // window, sound device or gamepad starts.
    static void LeaveStopSignalsToTheProgram();
    // The game reads keys, never typed text, so the window's input method
    // needs no compose table: Xlib would read the locale's (thousands of lines,
    // a character at a time, some 10 ms of a window's start). Points
    // XCOMPOSEFILE at an empty one, unless the user chose one. It changes the
    // environment: call it as the program starts, before any thread does.
    static void ReadNoComposeTable();
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Shows a window opened unseen (settings.visible false; nothing for one
    // shown already) and sets Screen's size to the drawable's again, in the
    // game current on this thread (a game may start on another thread while
    // its window opens, and take the window over once both are ready).
    void Show();
    // Takes the window off the screen (nothing for one never shown): a window
    // left open until the process ends is gone from the player's sight at once.
    void Hide();

    // Reads every waiting event: pointer, resize, focus, close.
    void PumpEvents();
    // Sleeps until an event arrives or `milliseconds` pass, then reads the events (used while paused).
    void WaitEvents(int milliseconds);
    // Handles one event as if it had come from the system (tests feed synthetic ones).
    void HandleEvent(const SDL_Event& event);

    // The pointer as of the last PumpEvents, in drawable pixels from the bottom-left corner.
    PointerSample pointer() const;
    bool quitRequested() const { return quit_; }
    // The back key (Escape, or a phone's back button) went down since the last PumpEvents.
    bool backPressed() const { return backPressed_; }
    bool paused() const { return minimised_ || hidden_ || unfocused_; }
    // True once after the window was shown or exposed: what it showed is gone and must be drawn
    // again, also while paused (a window mapped again while unfocused would otherwise stay black).
    bool TakeExposed() {
        const bool was = exposed_;
        exposed_ = false;
        return was;
    }

    int drawableWidth() const { return drawableWidth_; }
    int drawableHeight() const { return drawableHeight_; }
    // Window size in screen points (smaller than the drawable on high-DPI screens).
    int width() const { return width_; }
    int height() const { return height_; }
    bool vsync() const { return vsync_; }
    // The refresh rate of the display the window is on, in Hz; 0 when the system does not say.
    int refreshRate() const;

    // Shows the frame just drawn.
    void Swap();

private:
    Window() = default;
    void UpdateSizes();
    Vector2 ToPixels(float windowX, float windowY) const;

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    int width_ = 0, height_ = 0;
    int drawableWidth_ = 0, drawableHeight_ = 0;
    bool vsync_ = false;

    bool quit_ = false;
    bool backPressed_ = false;
    bool minimised_ = false, hidden_ = false, unfocused_ = false;
    bool exposed_ = false;

    bool down_ = false;           // the button or finger is down now
    bool pressedSincePump_ = false;
    Vector2 position_;            // drawable pixels, bottom-left origin
    bool fingerActive_ = false;
    long long finger_ = 0;
};

}  // namespace swish
