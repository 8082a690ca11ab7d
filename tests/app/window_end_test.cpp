// A game in a window ends its process the moment its run is over: the window,
// hidden, is left for the process's end to close, and so is a sound card still
// draining its last buffers. What the run promised is kept all the same: the
// save is closed (not only written: its write-ahead log folded back and gone),
// the screenshot is whole, the recording finished, the exit status right. The
// real program runs as a child, as a player starts it from a shell.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/app_test_folder.h"
#include "app/game_process.h"
#include "platform/render/image.h"
#include "support/engine/png_file.h"
#include "support/xvfb.h"

namespace swish {
namespace {

using namespace std::chrono_literals;
using testing::AppTestFolder;
using testing::GameProcess;
using testing::ReadText;

TEST(WindowEnd, AWindowsRunKeepsItsPromisesAsItsProcessEnds) {
    std::string error;
    ASSERT_TRUE(testing::EnsureDisplay(error)) << error;
    AppTestFolder folder;
    const std::string save = folder.Path("save.db"), shot = folder.Path("shot.png"), rec = folder.Path("play.rec");
    GameProcess game({"--save", save, "--no-ads", "--seed", "3", "--window", "270x480", "--frames", "30",
                      "--screenshot", shot, "--record", rec},
                     folder.Path("out"), folder.Path("err"), {{"SDL_AUDIODRIVER", "dummy"}});
    const int status = game.Wait(120s);
    ASSERT_NE(status, -1) << "the run did not end";
    EXPECT_EQ(GameProcess::ExitCode(status), 0) << ReadText(folder.Path("err"));
    EXPECT_EQ(ReadText(folder.Path("err")), "");

    // The save was closed before the process ended: a save left open keeps its log beside it.
    EXPECT_TRUE(std::filesystem::exists(save));
    EXPECT_FALSE(std::filesystem::exists(save + "-wal")) << "the save was not closed";
    EXPECT_FALSE(std::filesystem::exists(save + "-shm")) << "the save was not closed";
    std::string dump, dumpErr;
    EXPECT_EQ(testing::RunCommand({"--save-dump", "--save", save}, &dump, &dumpErr), 0) << dumpErr;
    EXPECT_NE(dump.find("Level\tint\t1"), std::string::npos) << dump;

    const Image picture = testing::ReadPng(shot);
    EXPECT_EQ(picture.width(), 270);
    EXPECT_EQ(picture.height(), 480);

    std::string replayOut, replayErr;
    EXPECT_EQ(testing::RunCommand({"--replay", rec}, &replayOut, &replayErr), 0) << replayErr;
}

}  // namespace
}  // namespace swish
