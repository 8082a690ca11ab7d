// A game started in a window builds itself on a thread of its own while the
// window opens. What the player sees must not tell: the first picture, and a
// later one, are the pictures of a game that built itself first and opened
// its window after (pixel for pixel, same seed, same save). A game that cannot
// start says why in its one line and never shows a window: the X server is
// watched for any window being mapped while the program runs.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/app_test_folder.h"
#include "app/game_process.h"
#include "app/runtime.h"
#include "app/window/windowed_loop.h"
#include "platform/render/image.h"
#include "platform/store/save_database.h"
#include "platform/store/store.h"
#include "support/engine/png_file.h"
#include "support/xvfb.h"

// Xlib's names (None, Bool, Window…) clash with everything: it comes last.
#include <X11/Xlib.h>

namespace swish {
namespace {

using namespace std::chrono_literals;
using testing::AppTestFolder;

// A save at this level, the same for both starts.
void MakeSave(const std::string& path, int level) {
    std::unique_ptr<SaveDatabase> save = SaveDatabase::Open(path);
    Store store(*save);
    store.SetInt("Level", level);
    store.SetInt("Loop", 1);
}

// The pixels of a PNG, row by row (empty when unreadable).
std::vector<unsigned char> Pixels(const std::string& path) {
    const Image image = testing::ReadPng(path);
    return std::vector<unsigned char>(image.data(), image.data() + size_t(image.width()) * image.height() * 4);
}

class WindowStart : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(testing::EnsureDisplay(error)) << error;
        setenv("SDL_AUDIODRIVER", "dummy", 0);
    }
    AppTestFolder folder;
};

TEST_F(WindowStart, TheGameBuiltWhileTheWindowOpensShowsWhatAGameBuiltFirstShows) {
    struct Case {
        int level;
        int frames;  // 1: the settled level; more: play went on from it
    };
    for (const Case c : {Case{1, 1}, Case{3, 1}, Case{3, 40}}) {
        const std::string tag = "level " + std::to_string(c.level) + ", frame " + std::to_string(c.frames);
        const std::string oneSave = folder.Path("one.db"), twoSave = folder.Path("two.db");
        const std::string oneShot = folder.Path("one.png"), twoShot = folder.Path("two.png");
        std::filesystem::remove(oneSave);
        std::filesystem::remove(twoSave);
        MakeSave(oneSave, c.level);
        MakeSave(twoSave, c.level);

        // One after the other: the game, then its window.
        Options o;
        o.assetsDir = testing::SourceAssets();
        o.savePath = oneSave;
        o.seed = 7;
        o.noAds = true;
        o.windowWidth = 270;
        o.windowHeight = 480;
        o.frames = c.frames;
        o.screenshot = oneShot;
        {
            Runtime runtime(o);
            runtime.Boot();
            ASSERT_EQ(RunWindowed(runtime.engine(), o, [&](float dt) { runtime.AdvanceClocks(dt); }, {}), 0) << tag;
        }
        // The program as a player starts it: both at once.
        std::string err;
        ASSERT_EQ(testing::RunCommand({"--assets", o.assetsDir, "--save", twoSave, "--seed", "7", "--no-ads",
                                       "--window", "270x480", "--frames", std::to_string(c.frames), "--screenshot",
                                       twoShot},
                                      nullptr, &err),
                  0)
            << tag << ": " << err;

        const std::vector<unsigned char> one = Pixels(oneShot), two = Pixels(twoShot);
        ASSERT_FALSE(one.empty()) << tag;
        EXPECT_TRUE(one == two) << tag << ": the pictures differ";
    }
}

// Watches the X server for top-level windows being mapped, from before the program starts.
class MapWatch {
public:
    MapWatch() : display_(XOpenDisplay(nullptr)) {
        if (display_) XSelectInput(display_, DefaultRootWindow(display_), SubstructureNotifyMask);
        if (display_) XSync(display_, False);
    }
    ~MapWatch() {
        if (display_) XCloseDisplay(display_);
    }
    bool ok() const { return display_ != nullptr; }
    // Windows mapped since the watch began.
    int Mapped() {
        XSync(display_, False);
        int mapped = 0;
        while (XPending(display_)) {
            XEvent e;
            XNextEvent(display_, &e);
            if (e.type == MapNotify) ++mapped;
        }
        return mapped;
    }

private:
    Display* display_;
};

TEST_F(WindowStart, AGameThatCannotStartSaysWhyAndShowsNoWindow) {
    // The watch itself sees a window that opens.
    {
        MapWatch watch;
        ASSERT_TRUE(watch.ok());
        testing::GameProcess game({"--frames", "1", "--screenshot", folder.Path("shot.png"), "--window", "270x480"},
                                  folder.Path("out"), folder.Path("err"));
        ASSERT_EQ(testing::GameProcess::ExitCode(game.Wait(60s)), 0) << testing::ReadText(folder.Path("err"));
        EXPECT_GE(watch.Mapped(), 1) << "the watch saw no window at all";
    }

    // A level file broken by hand.
    const std::string assets = folder.Path("assets");
    std::filesystem::copy(testing::SourceAssets(), assets, std::filesystem::copy_options::recursive);
    std::string level = testing::ReadText(assets + "/levels/level02.json");
    level.replace(level.find("\"timeToRebuild\""), std::string("\"timeToRebuild\"").size(), "\"timeToRebuilt\"");
    testing::WriteText(assets + "/levels/level02.json", level);

    // A save another game is playing on.
    const std::string save = folder.Path("save.db"), report = folder.Path("report.jsonl");
    testing::GameProcess first({"--headless", "--autoplay", "--matches", "2000", "--seed", "4", "--no-ads", "--save",
                                save, "--report", report},
                               folder.Path("out1"), folder.Path("err1"));
    ASSERT_TRUE(testing::WaitFor([&] { return !testing::ReadText(report).empty(); }, 60s))
        << testing::ReadText(folder.Path("err1"));

    struct Case {
        std::string what;
        std::vector<std::string> args;
        std::string says;
    };
    const std::vector<Case> cases = {
        {"a broken level file", {"--assets", assets, "--save", folder.Path("fresh.db")}, "level02.json"},
        {"a save in use", {"--save", save}, "in use by another game"},
    };
    for (const Case& c : cases) {
        MapWatch watch;
        ASSERT_TRUE(watch.ok());
        testing::GameProcess game(c.args, folder.Path("out2"), folder.Path("err2"));
        EXPECT_EQ(testing::GameProcess::ExitCode(game.Wait(60s)), 1) << c.what;
        const std::string err = testing::ReadText(folder.Path("err2"));
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << c.what << ": " << err;
        EXPECT_NE(err.find(c.says), std::string::npos) << c.what << ": " << err;
        EXPECT_EQ(watch.Mapped(), 0) << c.what << ": a window showed";
    }
    first.Send(SIGTERM);
    EXPECT_EQ(testing::GameProcess::ExitCode(first.Wait(30s)), 143);
}

}  // namespace
}  // namespace swish
