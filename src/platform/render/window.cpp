/*
 * Opens an SDL window with its OpenGL context and turns SDL's event queue into pointer, pause and
 * quit state that callers poll. Opening checks for a display first, then starts SDL, creates
 * window and context, makes the context current and reads the sizes; the destructor undoes this in
 * reverse. Pumping or waiting clears the flags that last one round, then passes each queued event
 * to one handler. Mouse and finger input share one position, converted to drawable pixels with the
 * sizes last read, so a resize has to refresh those before later pointer events are converted.
 */
#include "platform/render/window.h"

#include <SDL.h>

#include "platform/render/gl_api.h"

#include <cstdlib>

namespace swish {

namespace {

// Gives back the window and fills in `context`, or returns null with `context` null as well and no
// window left behind. SDL's video subsystem must be running already.
SDL_Window* CreateWindowAndContext(const WindowSettings& s, SDL_GLContext& context) {
    // SDL keeps GL attributes globally and reads them when the window and context are created, so
    // they start from defaults here and are all set before SDL_CreateWindow.
    SDL_GL_ResetAttributes();
#ifdef __EMSCRIPTEN__
    // The browser's WebGL 2 is OpenGL ES 3.0.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
#else
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
#endif
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
#ifdef __EMSCRIPTEN__
    // The browser smooths the canvas's edges itself (WebGL's antialias), the
    // cheap way on a phone's GPU; the renderer then draws straight into it.
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 1);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, 4);
#else
    // No multisampled window: the renderer multisamples off screen where that is cheap.
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, 0);
#endif

    // With high DPI allowed the drawable may have more pixels than the window has points, which is
    // why UpdateSizes reads both and ToPixels scales between them.
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (s.resizable) flags |= SDL_WINDOW_RESIZABLE;
    flags |= s.visible ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN;
    SDL_Window* w = SDL_CreateWindow(s.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                     s.width, s.height, flags);
    if (!w) return nullptr;
    context = SDL_GL_CreateContext(w);
    if (!context) {
        SDL_DestroyWindow(w);
        return nullptr;
    }
    return w;
}

// True only for a variable with a non-empty value: DISPLAY="" counts as not set.
bool Set(const char* variable) {
    const char* v = std::getenv(variable);
    return v && *v;
}

#ifdef __EMSCRIPTEN__
constexpr bool kNeedsDisplay = false;  // the page is the display
#else
// Turns on both display checks in Open, the one before SDL starts and the one on the driver it
// picked.
constexpr bool kNeedsDisplay = true;
#endif

constexpr const char* kNoDisplay = "cannot open a window: no display (DISPLAY is not set); use --headless to run without one";

}  // namespace

std::unique_ptr<Window> Window::Open(const WindowSettings& settings, std::string& error) {
    // Without a display SDL would fall back to its invisible offscreen driver (and
    // the Wayland library would complain on stderr first): say it plainly instead.
    // SDL_VIDEODRIVER, when set, is the user's explicit choice and is respected.
    const bool chosen = Set("SDL_VIDEODRIVER");
    if (kNeedsDisplay && !chosen && !Set("DISPLAY") && !Set("WAYLAND_DISPLAY")) {
        error = kNoDisplay;
        return nullptr;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("cannot open a window: no display available (") + SDL_GetError() +
                "); use --headless to run without one";
        return nullptr;
    }
    // SDL may give null here, and a std::string must not be built from null.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if (kNeedsDisplay && !chosen && (driver == "offscreen" || driver == "dummy")) {
        // No Window exists yet whose destructor would do this, so the subsystems started above are
        // stopped by hand.
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        // May be null when only WAYLAND_DISPLAY let us past the first check.
        const char* display = std::getenv("DISPLAY");
        error = std::string("cannot open a window: the display ") + (display ? display : "") +
                " cannot be reached; use --headless to run without one";
        return nullptr;
    }
    std::unique_ptr<Window> win(new Window());
    SDL_GLContext context = nullptr;
    win->window_ = CreateWindowAndContext(settings, context);
    if (!win->window_) {
        error = std::string("cannot open an OpenGL 3.3 window: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    win->context_ = context;
    SDL_GL_MakeCurrent(win->window_, context);
#ifndef __EMSCRIPTEN__
    // The version comes as major × 10 + minor and is asked of the current context, so this has to
    // follow SDL_GL_MakeCurrent. A driver with 3.1 gives 31, which is below 33 and is reported as
    // 31 / 10 = 3 and 31 % 10 = 1.
    if (epoxy_gl_version() < 33) {
        error = "cannot open an OpenGL 3.3 window: the driver offers only OpenGL " +
                std::to_string(epoxy_gl_version() / 10) + "." + std::to_string(epoxy_gl_version() % 10);
        return nullptr;  // the destructor closes what was opened
    }
#endif
#ifdef __EMSCRIPTEN__
    win->vsync_ = true;  // the browser's animation frames come at the display's pace
#else
    // Records what was granted, not what was asked: it stays false when the driver refuses the
    // interval. The interval belongs to the current context, so one must be current by now.
    win->vsync_ = settings.vsync && SDL_GL_SetSwapInterval(1) == 0;
    if (!settings.vsync) SDL_GL_SetSwapInterval(0);
#endif
    win->UpdateSizes();
    return win;
}

void Window::Show() {
    SDL_ShowWindow(window_);
    UpdateSizes();
}

void Window::Hide() { SDL_HideWindow(window_); }

void Window::ReadNoComposeTable() {
#ifndef __EMSCRIPTEN__
    setenv("XCOMPOSEFILE", "/dev/null", /*overwrite=*/0);
#endif
}

void Window::LeaveStopSignalsToTheProgram() { SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1"); }

Window::~Window() {
    // The context goes before the window it was made for, and the subsystems last, since both
    // calls need SDL's video running.
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

// Refreshes both sizes and passes the drawable's to Screen. It runs on opening, on Show and on
// resize events.
void Window::UpdateSizes() {
    SDL_GetWindowSize(window_, &width_, &height_);
    SDL_GL_GetDrawableSize(window_, &drawableWidth_, &drawableHeight_);
    Screen::SetSize(drawableWidth_, drawableHeight_);
}

// For a 540 × 960 window with a 1080 × 1920 drawable both scales are 2, so the point (100, 200)
// becomes (200, 1920 - 400) = (200, 1520). A window size of zero gives scale 1 instead of a
// division by zero.
Vector2 Window::ToPixels(float windowX, float windowY) const {
    // Window points, y down from the top → drawable pixels, y up from the bottom.
    const float sx = width_ > 0 ? float(drawableWidth_) / float(width_) : 1.0f;
    const float sy = height_ > 0 ? float(drawableHeight_) / float(height_) : 1.0f;
    return Vector2{windowX * sx, float(drawableHeight_) - windowY * sy};
}

void Window::PumpEvents() {
    // Cleared before reading, not after, so a press found in this round stays visible to callers
    // until the next one.
    pressedSincePump_ = false;
    backPressed_ = false;
    SDL_Event e;
    while (SDL_PollEvent(&e)) HandleEvent(e);
}

void Window::WaitEvents(int milliseconds) {
    pressedSincePump_ = false;
    backPressed_ = false;
    SDL_Event e;
    if (SDL_WaitEventTimeout(&e, milliseconds)) {
        // The wait took this event off the queue, so it is handled first; the loop then drains the
        // rest without sleeping. On a timeout nothing is handled.
        HandleEvent(e);
        while (SDL_PollEvent(&e)) HandleEvent(e);
    }
}

// A tap pressed and released in one pump leaves `down_` false but `pressedSincePump_` true, so it
// reads as held until the next pump.
PointerSample Window::pointer() const { return PointerSample{down_ || pressedSincePump_, position_}; }

void Window::Swap() { SDL_GL_SwapWindow(window_); }

int Window::refreshRate() const {
    SDL_DisplayMode mode{};
    if (SDL_GetWindowDisplayMode(window_, &mode) != 0) return 0;
    return mode.refresh_rate > 0 ? mode.refresh_rate : 0;
}

void Window::HandleEvent(const SDL_Event& e) {
    switch (e.type) {
    case SDL_QUIT:
        quit_ = true;
        break;
    case SDL_KEYDOWN:
        // A held key sends repeats; skipping them makes one press count once.
        if (!e.key.repeat && (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK)) backPressed_ = true;
        break;
    case SDL_WINDOWEVENT:
        switch (e.window.event) {
        case SDL_WINDOWEVENT_CLOSE: quit_ = true; break;
        case SDL_WINDOWEVENT_MINIMIZED: minimised_ = true; break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED: minimised_ = false; break;
        case SDL_WINDOWEVENT_HIDDEN: hidden_ = true; break;
        case SDL_WINDOWEVENT_SHOWN:
        // Either event marks the contents for redrawing, and the mark stays until TakeExposed
        // collects it, however many pumps later.
        case SDL_WINDOWEVENT_EXPOSED:
            hidden_ = false;
            exposed_ = true;
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: unfocused_ = false; break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            unfocused_ = true;
            down_ = false;  // the release will go to another window: don't stay held
            fingerActive_ = false;
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        // One resize can send both events; reading the sizes twice does no harm.
        case SDL_WINDOWEVENT_RESIZED: UpdateSizes(); break;
        default: break;
        }
        break;
    case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID) break;  // the finger's echo; fingers are read directly
        if (!fingerActive_) position_ = ToPixels(float(e.motion.x), float(e.motion.y));
        break;
    case SDL_MOUSEBUTTONDOWN:
        // While a finger is down it owns the pointer, so a real mouse button can neither move nor
        // release it.
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || fingerActive_) break;
        position_ = ToPixels(float(e.button.x), float(e.button.y));
        down_ = true;
        pressedSincePump_ = true;
        break;
    case SDL_MOUSEBUTTONUP:
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || fingerActive_) break;
        position_ = ToPixels(float(e.button.x), float(e.button.y));
        down_ = false;
        break;
    case SDL_FINGERDOWN:
        if (fingerActive_) break;  // only the first finger counts
        fingerActive_ = true;
        finger_ = static_cast<long long>(e.tfinger.fingerId);
        // SDL gives finger positions as fractions of the window, y down from the top, so they
        // scale by the drawable directly without ToPixels: (0.25, 0.25) on 1080 × 1920 is (270,
        // 1440).
        position_ = Vector2{e.tfinger.x * float(drawableWidth_), (1.0f - e.tfinger.y) * float(drawableHeight_)};
        down_ = true;
        pressedSincePump_ = true;
        break;
    case SDL_FINGERMOTION:
        if (!fingerActive_ || static_cast<long long>(e.tfinger.fingerId) != finger_) break;
        position_ = Vector2{e.tfinger.x * float(drawableWidth_), (1.0f - e.tfinger.y) * float(drawableHeight_)};
        break;
    case SDL_FINGERUP:
        // Only the finger that began the press may end it. Once it lifts, a finger still resting
        // on the screen does not take over; the next one to go down does.
        if (!fingerActive_ || static_cast<long long>(e.tfinger.fingerId) != finger_) break;
        position_ = Vector2{e.tfinger.x * float(drawableWidth_), (1.0f - e.tfinger.y) * float(drawableHeight_)};
        fingerActive_ = false;
        down_ = false;
        break;
    default:
        break;
    }
}

}  // namespace swish
