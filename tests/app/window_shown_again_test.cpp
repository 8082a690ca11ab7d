// A window hidden and shown again while another window keeps the focus (a
// desktop switched away and back) shows the game at once, not a black
// rectangle until it is clicked: the paused loop draws the scene as it stands
// whenever the window is exposed. The picture is read back from the X server,
// as the person sees it. Xvfb has no window manager and gives a window the
// focus when it is mapped; the test holds that focus event back, as a desktop
// that keeps another window in front does.
#include <SDL.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "app/options.h"
#include "app/window/windowed_loop.h"
#include "platform/scene/engine.h"
#include "support/game/demo_scene.h"
#include "support/xvfb.h"

// Xlib's names (None, Bool, Window…) clash with everything: it comes last.
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace swish {
namespace {

std::atomic<bool> holdFocus{false};

// Drops "focus gained" while the focus is held elsewhere.
int HoldFocusBack(void*, SDL_Event* event) {
    return !(holdFocus && event->type == SDL_WINDOWEVENT && event->window.event == SDL_WINDOWEVENT_FOCUS_GAINED);
}

int IgnoreXErrors(Display*, XErrorEvent*) { return 0; }

// What the desktop does, on a connection of its own: unmaps the window, maps it again, and
// then reads the pixel at its middle as the X server holds it (0xRRGGBB, or -1).
long HideShowAndLook(::Window window, int width, int height) {
    Display* display = XOpenDisplay(nullptr);
    if (!display) return -1;
    XSetErrorHandler(IgnoreXErrors);
    XUnmapWindow(display, window);
    XSync(display, False);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    XMapWindow(display, window);
    XSync(display, False);
    std::this_thread::sleep_for(std::chrono::milliseconds(400));  // the game has seen it, and is still paused
    long pixel = -1;
    if (XImage* image = XGetImage(display, window, width / 2, height / 2, 1, 1, AllPlanes, ZPixmap)) {
        pixel = long(XGetPixel(image, 0, 0) & 0xFFFFFF);
        XDestroyImage(image);
    }
    XCloseDisplay(display);
    return pixel;
}

TEST(WindowShownAgain, WhileUnfocusedItShowsTheGameNotBlack) {
    std::string error;
    ASSERT_TRUE(testing::EnsureDisplay(error)) << error;
    Engine engine;
    engine.scenes().OpenNow("demo", BuildDemoScene);
    Options options;
    options.frames = 8;
    int steps = 0;
    std::thread person;
    std::atomic<long> seen{-1};
    auto clocks = [&](float) {
        if (++steps != kSettleFrames + 3) return;  // the third drawn frame
        // Another window takes the focus; then this one is unmapped and mapped again behind it.
        SDL_Window* window = SDL_GL_GetCurrentWindow();
        SDL_SysWMinfo info;
        SDL_VERSION(&info.version);
        ASSERT_TRUE(SDL_GetWindowWMInfo(window, &info));
        const ::Window x11 = info.info.x11.window;
        int w = 0, h = 0;
        SDL_GetWindowSize(window, &w, &h);
        holdFocus = true;
        SDL_SetEventFilter(HoldFocusBack, nullptr);
        SDL_Event lost{};
        lost.type = SDL_WINDOWEVENT;
        lost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
        SDL_PushEvent(&lost);
        person = std::thread([&seen, x11, w, h] {
            std::this_thread::sleep_for(std::chrono::milliseconds(200));  // the game has paused
            seen = HideShowAndLook(x11, w, h);
            holdFocus = false;  // the person clicks the window
            SDL_Event gained{};
            gained.type = SDL_WINDOWEVENT;
            gained.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
            SDL_PushEvent(&gained);
        });
    };
    const int code = RunWindowed(engine, options, clocks);
    if (person.joinable()) person.join();
    SDL_SetEventFilter(nullptr, nullptr);
    ASSERT_EQ(code, 0);
    ASSERT_EQ(steps, kSettleFrames + 8) << "the frames after the click ran";
    const long pixel = seen;
    ASSERT_NE(pixel, -1) << "the window could not be read back";
    const int r = int(pixel >> 16) & 0xFF, g = int(pixel >> 8) & 0xFF, b = int(pixel) & 0xFF;
    EXPECT_GT(r + g + b, 120) << "black after being shown again: #" << std::hex << pixel;
}

}  // namespace
}  // namespace swish
