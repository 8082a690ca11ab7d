// Playing in a real window (under a private Xvfb when there is no display): the
// demo court's screenshot shows sky, floor and ball where the camera puts them;
// pausing stops game time; no display is one clear line and exit 1.
#include "app/window/windowed_loop.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "app/options.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/render/image.h"
#include "platform/scene/engine.h"
#include "platform/scene/game_object.h"
#include "platform/scene/time.h"
#include "scenes/art/pictures.h"
#include "support/game/demo_scene.h"
#include "support/engine/png_file.h"
#include "support/xvfb.h"

namespace swish {
namespace {

namespace fs = std::filesystem;

// Screen point (bottom-left origin) to picture pixel (row 0 at the top).
Color PixelAt(const Image& image, float x, float y) { return image.GetPixel(int(x), image.height() - 1 - int(y)); }

float Difference(Color a, Color b) {
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

class WindowedLoopTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        std::string error;
        if (!testing::EnsureDisplay(error)) FAIL() << error;
    }
    void SetUp() override {
        Input::Reset();
        shot = (fs::temp_directory_path() / ("swish-shot-" + std::to_string(getpid()) + ".png")).string();
    }
    void TearDown() override { fs::remove(shot); }

    Engine engine;
    std::string shot;
};

TEST_F(WindowedLoopTest, DemoScreenshotShowsSkyFloorAndBallWhereTheCameraSays) {
    engine.scenes().OpenNow("demo", BuildDemoScene);
    // Effects that can pass in front of the ball are switched off: the check is about the ball.
    GameObject::Find("Fire Trail")->SetActive(false);
    GameObject::Find("Confetti")->SetActive(false);
    // So is the hoop: late in a round the ball drops behind its net and past its
    // orange rim, and how far a round has got after 20 frames on real time depends
    // on how fast a loaded machine draws them.
    GameObject::Find("Hoop")->SetActive(false);

    Options options;
    options.frames = 20;
    options.screenshot = shot;
    ASSERT_EQ(RunWindowed(engine, options, nullptr), 0);
    const Image picture = testing::ReadPng(shot);
    ASSERT_EQ(picture.width(), 540);
    ASSERT_EQ(picture.height(), 960);
    EXPECT_EQ(Screen::width(), 540);
    EXPECT_EQ(Screen::height(), 960);

    // The sky card's top row at the top of the screen (the title is further down).
    const Image sky = Pictures::Sky();
    EXPECT_LT(Difference(picture.GetPixel(8, 2), sky.GetPixel(0, 0)), 8.0f / 255.0f);
    // Warm wooden planks in the bottom-left corner, nothing like the sky.
    const Color floor = picture.GetPixel(8, picture.height() - 3);
    EXPECT_GT(floor.r, floor.b + 0.15f) << "wood, not sky";
    EXPECT_GT(floor.r, 0.5f);

    // The ball's skin, orange with dark seams, around where the camera projects its centre.
    const GameObject* ball = GameObject::Find("Ball");
    ASSERT_NE(ball, nullptr);
    const Camera* camera = Camera::main();
    ASSERT_NE(camera, nullptr);
    const Vector3 centre = camera->WorldToScreenPoint(ball->transform()->position());
    const Vector3 edge = camera->WorldToScreenPoint(ball->transform()->position() +
                                                    camera->transform()->right() * DemoScene::kBallRadius);
    const float radius = edge.x - centre.x;
    ASSERT_GT(radius, 3.0f) << "the ball is on screen and not a speck";
    int litOrange = 0, orange = 0, seam = 0;
    std::string seen;
    for (float dx : {-0.5f, 0.0f, 0.5f})
        for (float dy : {-0.5f, 0.0f, 0.5f}) {
            const Color c = PixelAt(picture, centre.x + dx * radius, centre.y + dy * radius);
            seen += " (" + std::to_string(c.r).substr(0, 4) + " " + std::to_string(c.g).substr(0, 4) + " " +
                    std::to_string(c.b).substr(0, 4) + ")";
            // Orange: saturated warm; lit (bright) or on the shaded side (dark, the same hue).
            // Seams: dark and warm. Wood is warm but pale.
            const bool orangeHue = c.g < 0.6f * c.r && c.b < 0.3f * c.r;
            if (orangeHue && c.r > 0.45f) ++litOrange;
            if (orangeHue && c.r > 0.2f) ++orange;
            else if (std::max({c.r, c.g, c.b}) < 0.3f && c.r > c.b) ++seam;
        }
    EXPECT_GE(litOrange, 2) << "the ball's lit orange skin shows:" << seen;
    EXPECT_GE(orange + seam, 8) << "and nearly everything else is its dark seams:" << seen;
    // Well below the ball there is no orange: what is orange is the ball.
    const Color beside = PixelAt(picture, centre.x, centre.y - 3.0f * radius);
    EXPECT_FALSE(beside.r > 0.45f && beside.g < 0.6f * beside.r && beside.b < 0.3f * beside.r);
}

TEST_F(WindowedLoopTest, PausedWindowStopsGameTimeAndResumesWithoutAJump) {
    engine.scenes().OpenNow("demo", BuildDemoScene);
    std::vector<float> steps;
    std::thread waker;
    const auto started = std::chrono::steady_clock::now();
    auto clocks = [&](float dt) {
        steps.push_back(dt);
        if (steps.size() == size_t(kSettleFrames) + 3) {  // the third drawn frame
            // Lose focus now; get it back 400 ms later, from another thread as the system would.
            SDL_Event lost{};
            lost.type = SDL_WINDOWEVENT;
            lost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
            SDL_PushEvent(&lost);
            waker = std::thread([] {
                std::this_thread::sleep_for(std::chrono::milliseconds(400));
                SDL_Event gained{};
                gained.type = SDL_WINDOWEVENT;
                gained.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
                SDL_PushEvent(&gained);
            });
        }
    };
    Options options;
    options.frames = 6;
    const int code = RunWindowed(engine, options, clocks);
    if (waker.joinable()) waker.join();
    ASSERT_EQ(code, 0);
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    ASSERT_EQ(steps.size(), size_t(kSettleFrames) + 6) << "the scene's settling frames, then the six drawn";
    EXPECT_GE(wall, 0.4) << "it really waited while paused";
    EXPECT_FLOAT_EQ(steps[size_t(kSettleFrames) + 3], 1.0f / 60.0f) << "the first frame after the pause is a nominal frame";
    double played = 0;
    for (float s : steps) played += double(s);
    EXPECT_NEAR(Time::time(), played, 1e-4) << "game time is the frames' time, the pause left out";
}

TEST_F(WindowedLoopTest, HooksArePutBackAfterTheRun) {
    engine.scenes().OpenNow("demo", BuildDemoScene);
    bool ownDraw = false;
    engine.draw = [&](Scene&) { ownDraw = true; };
    Options options;
    options.frames = 2;
    ASSERT_EQ(RunWindowed(engine, options, nullptr), 0);
    EXPECT_FALSE(ownDraw) << "the window drew during the run";
    engine.Frame(1.0f / 60.0f);
    EXPECT_TRUE(ownDraw) << "and the caller's hook is back afterwards";
}

TEST_F(WindowedLoopTest, UnwritableScreenshotIsAFailureWithOneLine) {
    engine.scenes().OpenNow("demo", BuildDemoScene);
    Options options;
    options.frames = 1;
    options.screenshot = "/nonexistent-folder/shot.png";
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(RunWindowed(engine, options, nullptr), 1);
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("/nonexistent-folder/shot.png"), std::string::npos) << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
}

TEST_F(WindowedLoopTest, NoDisplayIsOneClearLineAndExitOne) {
    engine.scenes().OpenNow("demo", BuildDemoScene);
    const std::string saved = std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "";
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    Options options;
    options.frames = 1;
    ::testing::internal::CaptureStderr();
    const int code = RunWindowed(engine, options, nullptr);
    const std::string err = ::testing::internal::GetCapturedStderr();
    setenv("DISPLAY", saved.c_str(), 1);
    EXPECT_EQ(code, 1);
    EXPECT_NE(err.find("display"), std::string::npos) << err;
    EXPECT_NE(err.find("--headless"), std::string::npos) << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
}

}  // namespace
}  // namespace swish
