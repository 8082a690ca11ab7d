// Ctrl-C and kill stop any run at once: autoplay, a plain headless run and the
// balance report leave with the shell's status (130, 143), say nothing on
// stderr, keep what the save committed, and balance leaves no worker and no
// half table behind. The real program runs as a child, as from a shell.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <sstream>

#include "app/app_test_folder.h"
#include "app/game_process.h"
#include "app/replay/recording.h"
#include "platform/store/save_database.h"
#include "platform/store/store.h"
#include "support/xvfb.h"

namespace swish {
namespace {

using namespace std::chrono_literals;
using testing::AppTestFolder;
using testing::GameProcess;
using testing::ReadText;
using testing::WaitFor;

// A program that ignores the signal plays on for minutes; one that stops does so within a few
// frames. The limit is wide because sanitizer builds on a loaded machine run frames slowly.
constexpr auto kStopWithin = 30s;

// The size of a file, 0 while there is none.
std::uintmax_t SizeOf(const std::string& path) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    return ec ? 0 : size;
}

std::vector<std::string> CompleteLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line))
        if (!in.eof()) lines.push_back(line);
    return lines;
}

struct StopCase {
    const char* name;
    int signal;
    bool toGroup;  // Ctrl-C reaches the whole job; kill the process alone
    int exitCode;
};

class StopAutoplay : public ::testing::TestWithParam<StopCase> {};

TEST_P(StopAutoplay, EndsAtOnceWithTheShellsStatusAndKeepsTheCommittedSave) {
    const StopCase& c = GetParam();
    AppTestFolder folder;
    const std::string save = folder.Path("save.db"), report = folder.Path("report.jsonl");
    GameProcess game({"--headless", "--autoplay", "--matches", "2000", "--seed", "11", "--no-ads", "--save", save,
                      "--report", report},
                     folder.Path("out"), folder.Path("err"), {{"XDG_DATA_HOME", folder.Path("xdg")}});
    ASSERT_TRUE(WaitFor([&] { return CompleteLines(ReadText(report)).size() >= 2; }, 60s)) << ReadText(folder.Path("err"));
    if (c.toGroup)
        game.SendToGroup(c.signal);
    else
        game.Send(c.signal);
    std::chrono::milliseconds took{};
    const int status = game.Wait(kStopWithin, &took);
    ASSERT_NE(status, -1) << "still playing " << kStopWithin.count() << " s after the signal";
    EXPECT_EQ(GameProcess::ExitCode(status), c.exitCode);
    EXPECT_EQ(ReadText(folder.Path("err")), "") << "a stop is not an error";

    // Every reported match is a whole line, and the save holds what the reports say was won.
    int wins = 0;
    const std::vector<std::string> lines = CompleteLines(ReadText(report));
    for (const std::string& line : lines) wins += nlohmann::json::parse(line).at("winner") == "player";
    std::string error;
    auto db = SaveDatabase::OpenReadOnly(save, error);
    ASSERT_TRUE(db) << error;
    Store store(*db);
    const int completed = store.GetInt("CompletedLevelCount") - 1;
    // The last reported win may be stopped before its Next commits it.
    const bool lastWon = nlohmann::json::parse(lines.back()).at("winner") == "player";
    EXPECT_LE(completed, wins);
    EXPECT_GE(completed, wins - (lastWon ? 1 : 0));
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path("")))
        EXPECT_EQ(entry.path().filename().string().find("damaged"), std::string::npos) << entry.path();
    EXPECT_FALSE(std::filesystem::exists(folder.Path("xdg"))) << "the player's own save was touched";

    // The save is free again: the next game opens it without a word.
    std::string err;
    EXPECT_EQ(testing::RunCommand({"--headless", "--frames", "2", "--save", save}, nullptr, &err), 0);
    EXPECT_EQ(err, "");
}

INSTANTIATE_TEST_SUITE_P(Signals, StopAutoplay,
                         ::testing::Values(StopCase{"CtrlC", SIGINT, true, 130}, StopCase{"Kill", SIGTERM, false, 143}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(StopHeadless, AnEndlessFrameCountStopsOnKillAndFinishesItsRecording) {
    AppTestFolder folder;
    const std::string rec = folder.Path("run.rec");
    GameProcess game({"--headless", "--frames", "999999999", "--record", rec}, folder.Path("out"), folder.Path("err"),
                     {{"XDG_DATA_HOME", folder.Path("xdg")}});
    // The recording reaches the disk in blocks: once the first is there, frames are running.
    ASSERT_TRUE(WaitFor([&] { return SizeOf(rec) > 0; }, 120s)) << ReadText(folder.Path("err"));
    game.Send(SIGTERM);
    const int status = game.Wait(kStopWithin);
    ASSERT_NE(status, -1) << "a headless run ignored SIGTERM";
    EXPECT_EQ(GameProcess::ExitCode(status), 143);
    EXPECT_EQ(ReadText(folder.Path("err")), "");
    // What was played up to the signal is kept whole: the recording ends with its end line.
    const Recording played = ReadRecording(rec);
    EXPECT_GT(played.frames.size(), 100u);
}

TEST(StopWindow, CtrlCClosesAGameInAWindow) {
    std::string error;
    ASSERT_TRUE(testing::EnsureDisplay(error)) << error;
    AppTestFolder folder;
    const std::string save = folder.Path("save.db");
    const std::string rec = folder.Path("window.rec");
    GameProcess game({"--save", save, "--no-ads", "--record", rec}, folder.Path("out"), folder.Path("err"),
                     {{"SDL_AUDIODRIVER", "dummy"}});
    // The recording reaches the disk in blocks: once the first is there, the window is drawing frames.
    ASSERT_TRUE(WaitFor([&] { return SizeOf(rec) > 0; }, 120s)) << ReadText(folder.Path("err"));
    game.SendToGroup(SIGINT);
    const int status = game.Wait(kStopWithin);
    ASSERT_NE(status, -1) << "the window stayed open after Ctrl-C";
    EXPECT_EQ(GameProcess::ExitCode(status), 130);
    EXPECT_EQ(ReadText(folder.Path("err")), "");
    std::string dumpErr, dump;
    EXPECT_EQ(testing::RunCommand({"--save-dump", "--save", save}, &dump, &dumpErr), 0);
    EXPECT_NE(dump.find("Level\tint\t1"), std::string::npos) << dump;
}

TEST(StopBalance, CtrlCEndsTheWorkersAndWritesNoHalfTable) {
    AppTestFolder folder;
    const std::string csv = folder.Path("table.csv"), svg = folder.Path("chart.svg");
    GameProcess balance({"balance", "--levels", "1-2", "--matches", "400", "--jobs", "2", "--out", csv, "--out", svg},
                        folder.Path("out"), folder.Path("err"), {{"XDG_DATA_HOME", folder.Path("xdg")}});
    // The progress line shows after a tenth of the matches: the workers are busy by then.
    ASSERT_TRUE(WaitFor([&] { return ReadText(folder.Path("err")).find("balance: ") != std::string::npos; }, 120s));
    balance.SendToGroup(SIGINT);
    const int status = balance.Wait(kStopWithin);
    ASSERT_NE(status, -1) << "balance ignored Ctrl-C";
    EXPECT_EQ(GameProcess::ExitCode(status), 130);
    EXPECT_TRUE(WaitFor([&] { return !balance.GroupAlive(); }, 2s)) << "a worker outlived balance";
    EXPECT_FALSE(std::filesystem::exists(csv));
    EXPECT_FALSE(std::filesystem::exists(svg));
    EXPECT_EQ(ReadText(folder.Path("out")), "") << "no table is printed for a stopped run";
    const std::string err = ReadText(folder.Path("err"));
    EXPECT_EQ(err.find("worker"), std::string::npos) << err;
}

}  // namespace
}  // namespace swish
