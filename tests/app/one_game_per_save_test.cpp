// One game per save: while a game plays on a save, a second game on it says so
// in one line and exits 1 without writing, and --save-dump reads it without
// disturbing either. --save-dump never changes the disk, not even for a damaged
// file. Runs nobody plays by hand never touch the player's own save.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/app_test_folder.h"
#include "app/game_process.h"
#include "platform/store/save_database.h"
#include "platform/store/store.h"

namespace swish {
namespace {

using namespace std::chrono_literals;
using testing::AppTestFolder;
using testing::GameProcess;
using testing::ReadText;
using testing::RunCommand;
using testing::WaitFor;

// Runs the real program as child processes and judges it from outside, by exit code, output text
// and what is on disk afterwards. Games go through GameProcess, which can wait for them, signal
// them and kill them if they are left running; dumps go through RunCommand, which hands back both
// outputs. Lines counts newline characters, so a last line still being written does not count.
// That lets it show when a running game has finished a report line, as well as hold an error to a
// single line.
int Lines(const std::string& text) { return int(std::count(text.begin(), text.end(), '\n')); }

TEST(OneGamePerSave, ASecondGameOnASaveInUseSaysSoAndLeavesIt) {
    AppTestFolder folder;
    const std::string save = folder.Path("save.db"), report = folder.Path("report.jsonl");
    // 2000 matches are meant to outlast everything below, so the save stays in use until the
    // SIGTERM.
    GameProcess first({"--headless", "--autoplay", "--matches", "2000", "--seed", "4", "--no-ads", "--save", save,
                       "--report", report},
                      folder.Path("out"), folder.Path("err"));
    // A finished report line shows the first game is under way. Without this wait a second game
    // could reach the save first.
    ASSERT_TRUE(WaitFor([&] { return Lines(ReadText(report)) >= 1; }, 60s)) << ReadText(folder.Path("err"));

    const std::vector<std::vector<std::string>> secondGames = {
        {"--headless", "--autoplay", "--matches", "1", "--save", save},
        {"--headless", "--frames", "5", "--save", save},
    };
    for (const auto& args : secondGames) {
        GameProcess second(args, folder.Path("out2"), folder.Path("err2"));
        // A second game that plays on past 20 s gives -1 here, which fails the check for 1, and
        // the destructor then kills it.
        const int status = second.Wait(20s);
        EXPECT_EQ(GameProcess::ExitCode(status), 1) << args[1];
        const std::string err = ReadText(folder.Path("err2"));
        EXPECT_EQ(Lines(err), 1) << err;
        EXPECT_NE(err.find(save), std::string::npos) << err;
        EXPECT_NE(err.find("in use by another game"), std::string::npos) << err;
        EXPECT_EQ(ReadText(folder.Path("out2")), "") << "the second game played";
    }

    // The dump reads the save the first game is writing, and prints its keys.
    std::string out, err;
    EXPECT_EQ(RunCommand({"--save-dump", "--save", save}, &out, &err), 0);
    // Only the key and its type are matched, because the first game may change the value at any
    // moment.
    EXPECT_NE(out.find("CompletedLevelCount\tint\t"), std::string::npos) << out;
    EXPECT_EQ(err, "");

    first.Send(SIGTERM);
    // 143 is 128 + 15, the shell's number for SIGTERM. ExitCode gives -1 for a process killed by a
    // signal, so the game has to catch the signal and exit by itself.
    EXPECT_EQ(GameProcess::ExitCode(first.Wait(30s)), 143);
    EXPECT_EQ(ReadText(folder.Path("err")), "") << "the first game was disturbed";
}

TEST(SaveDump, ADamagedSaveIsReportedAndLeftAsItIs) {
    AppTestFolder folder;
    const std::string save = folder.Path("save.db");
    // 215 bytes: the opening words of an SQLite header, then filler that no database could hold.
    const std::string garbage = "SQLite format 3" + std::string(200, 'x');
    testing::WriteText(save, garbage);
    std::string out, err;
    EXPECT_EQ(RunCommand({"--save-dump", "--save", save}, &out, &err), 1);
    EXPECT_EQ(Lines(err), 1) << err;
    EXPECT_NE(err.find(save), std::string::npos) << err;
    EXPECT_EQ(out, "");
    EXPECT_EQ(ReadText(save), garbage);
    // One entry means no journal, lock or set-aside copy appeared next to the save.
    int files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder.Path(""))) ++files;
    EXPECT_EQ(files, 1) << "the dump made or moved files";
}

TEST(SaveDump, NoSaveYetPrintsNothingAndMakesNothing) {
    AppTestFolder folder;
    std::string out, err;
    // Even the parent folder is absent, so opening the save in a creating mode would leave a
    // trace. A missing save is no error: exit 0.
    EXPECT_EQ(RunCommand({"--save-dump", "--save", folder.Path("sub/save.db")}, &out, &err), 0);
    EXPECT_EQ(out, "");
    EXPECT_EQ(err, "");
    EXPECT_FALSE(std::filesystem::exists(folder.Path("sub")));
}

TEST(ScratchRuns, AutoplayAndHeadlessRunsWithoutSaveNeverTouchThePlayersSave) {
    AppTestFolder folder;
    const std::vector<std::vector<std::string>> runs = {
        {"--headless", "--autoplay", "--matches", "1", "--seed", "2", "--no-ads"},
        {"--headless", "--frames", "30"},
    };
    for (const auto& args : runs) {
        // The data folder is pointed at a path that does not exist, so a run that falls back to
        // the player's save would have to create it.
        GameProcess run(args, folder.Path("out"), folder.Path("err"), {{"XDG_DATA_HOME", folder.Path("xdg")}});
        EXPECT_EQ(GameProcess::ExitCode(run.Wait(60s)), 0) << ReadText(folder.Path("err"));
        EXPECT_FALSE(std::filesystem::exists(folder.Path("xdg"))) << args[1] << " made the player's save";
    }
}

}  // namespace
}  // namespace swish
