// The window's events, as the system would send them: the pointer (mouse and
// first finger) in pixels from the bottom-left, a tap shorter than a frame,
// pausing on focus and minimise, closing.
#include "platform/render/window.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "support/xvfb.h"

namespace swish {
namespace {

// Opens a real 400 by 700 window for each test but hands it made-up events through HandleEvent,
// which acts on them at once. PumpEvents marks the start of a new frame, so where a test calls it
// decides whether a press and its release share a frame.
class WindowTest : public ::testing::Test {
protected:
    // Runs once before the first test of the suite, as the windows opened in SetUp need a display
    // to open on.
    static void SetUpTestSuite() {
        std::string error;
        if (!testing::EnsureDisplay(error)) FAIL() << error;
    }
    void SetUp() override {
        WindowSettings settings;
        settings.width = 400;
        settings.height = 700;
        settings.vsync = false;
        std::string error;
        window = Window::Open(settings, error);
        // A fatal failure here keeps the test body from running, so the tests can use the window
        // without checking it.
        ASSERT_TRUE(window) << error;
        window->PumpEvents();  // whatever the X server says at start-up
    }

    // Coordinates are window points with y down, as SDL reports them. SDL_Event is a union, so
    // they must go into the member that matches the type: motion for a move, button for a press or
    // release.
    void Mouse(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = x;
            e.button.y = y;
        }
        window->HandleEvent(e);
    }
    // SDL gives finger positions as fractions of the window from 0 to 1, not in pixels.
    void Finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        window->HandleEvent(e);
    }
    void WindowEvent(Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        window->HandleEvent(e);
    }

    std::unique_ptr<Window> window;
};

TEST_F(WindowTest, ScreenIsTheDrawableSizeAndPointerPixelsCountFromTheBottomLeft) {
    EXPECT_EQ(window->drawableWidth(), Screen::width());
    EXPECT_EQ(window->drawableHeight(), Screen::height());
    EXPECT_EQ(window->drawableWidth(), 400) << "no high-DPI scaling under a plain X server";
    EXPECT_EQ(window->drawableHeight(), 700);

    Mouse(SDL_MOUSEMOTION, 10, 20);  // window points, y down from the top
    EXPECT_FALSE(window->pointer().held);
    // The y axis is turned over: 700 - 20 = 680.
    EXPECT_EQ(window->pointer().position, (Vector2{10.0f, 680.0f}));
}

TEST_F(WindowTest, TapShorterThanAFrameStillReadsAsHeldForThatFrame) {
    window->PumpEvents();
    Mouse(SDL_MOUSEBUTTONDOWN, 100, 100);
    // The press came in this same frame, so its release is held back until the next PumpEvents.
    Mouse(SDL_MOUSEBUTTONUP, 100, 100);
    EXPECT_TRUE(window->pointer().held) << "this frame sees the tap";
    window->PumpEvents();
    EXPECT_FALSE(window->pointer().held) << "the next frame sees the release";

    Mouse(SDL_MOUSEBUTTONDOWN, 50, 60);
    window->PumpEvents();
    EXPECT_TRUE(window->pointer().held) << "a press that lasts stays held";
    Mouse(SDL_MOUSEMOTION, 80, 90);
    EXPECT_EQ(window->pointer().position, (Vector2{80.0f, 610.0f}));
    // This press is from an earlier frame and has already been seen as held, so the release counts
    // at once, without a PumpEvents.
    Mouse(SDL_MOUSEBUTTONUP, 80, 90);
    EXPECT_FALSE(window->pointer().held);
}

TEST_F(WindowTest, FirstFingerIsThePointerOthersAreIgnored) {
    Finger(SDL_FINGERDOWN, 7, 0.25f, 0.75f);  // normalised, y down
    EXPECT_TRUE(window->pointer().held);
    // x is 0.25 * 400 = 100, and y, turned over, is (1 - 0.75) * 700 = 175.
    EXPECT_EQ(window->pointer().position, (Vector2{100.0f, 175.0f}));
    Finger(SDL_FINGERDOWN, 8, 0.9f, 0.1f);
    Finger(SDL_FINGERMOTION, 8, 0.9f, 0.2f);
    EXPECT_EQ(window->pointer().position, (Vector2{100.0f, 175.0f})) << "the second finger moves nothing";
    Finger(SDL_FINGERUP, 8, 0.9f, 0.2f);
    EXPECT_TRUE(window->pointer().held) << "nor does lifting it";
    Mouse(SDL_MOUSEBUTTONUP, 0, 0);
    EXPECT_TRUE(window->pointer().held) << "the mouse does not interrupt a finger";
    Finger(SDL_FINGERMOTION, 7, 0.5f, 0.5f);
    EXPECT_EQ(window->pointer().position, (Vector2{200.0f, 350.0f}));
    Finger(SDL_FINGERUP, 7, 0.5f, 0.5f);
    // No frame has begun since the finger went down, so its release waits for this call, like that
    // of a short tap.
    window->PumpEvents();
    EXPECT_FALSE(window->pointer().held);
}

TEST_F(WindowTest, PausesWhileUnfocusedOrMinimisedAndLetsGoOfThePointer) {
    EXPECT_FALSE(window->paused());
    Mouse(SDL_MOUSEBUTTONDOWN, 10, 10);
    // Puts the press in an earlier frame, so that it is a lasting one when the focus goes.
    window->PumpEvents();
    WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    EXPECT_TRUE(window->paused());
    EXPECT_FALSE(window->pointer().held) << "the release would go to another window";
    WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    EXPECT_FALSE(window->paused());
    WindowEvent(SDL_WINDOWEVENT_MINIMIZED);
    EXPECT_TRUE(window->paused());
    WindowEvent(SDL_WINDOWEVENT_RESTORED);
    EXPECT_FALSE(window->paused());
}

TEST_F(WindowTest, ClosingAsksToQuit) {
    EXPECT_FALSE(window->quitRequested());
    WindowEvent(SDL_WINDOWEVENT_CLOSE);
    EXPECT_TRUE(window->quitRequested());
}

TEST_F(WindowTest, ResizingFollowsTheDrawable) {
    // The fixture's window is reached through SDL's current GL window, so this relies on
    // Window::Open having left its context current.
    SDL_SetWindowSize(SDL_GL_GetCurrentWindow(), 500, 800);
    // The X server carries out the resize in its own time, so the test polls for it, giving up
    // after 50 waits of 10 ms, about half a second.
    for (int i = 0; i < 50 && Screen::height() != 800; ++i) {
        SDL_Delay(10);
        window->PumpEvents();
    }
    EXPECT_EQ(Screen::width(), 500);
    EXPECT_EQ(Screen::height(), 800);
    EXPECT_EQ(window->drawableHeight(), 800);
}

TEST(WindowWithoutDisplay, OpenFailsWithOneClearLine) {
    std::string saved[2];
    const char* names[2] = {"DISPLAY", "WAYLAND_DISPLAY"};
    for (int i = 0; i < 2; ++i) {
        const char* v = std::getenv(names[i]);
        // The value is copied before unsetenv, which may invalidate the pointer from getenv. An
        // unset variable is saved as an empty string and is not put back below.
        saved[i] = v ? v : "";
        unsetenv(names[i]);
    }
    std::string error;
    auto window = Window::Open(WindowSettings(), error);
    // The environment belongs to the whole process, so the variables are restored as soon as Open
    // has returned, for whatever runs next.
    for (int i = 0; i < 2; ++i)
        if (!saved[i].empty()) setenv(names[i], saved[i].c_str(), 1);
    EXPECT_EQ(window, nullptr);
    EXPECT_NE(error.find("no display"), std::string::npos) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos);
}

}  // namespace
}  // namespace swish
