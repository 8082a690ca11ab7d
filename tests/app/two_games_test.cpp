// Two games side by side in one process, one on each of two threads, each
// with its own scene, physics world, save file and random stream: each plays
// exactly the matches, and keeps exactly the save, that it gives when played
// alone. One shared clock, pointer, stream or save between them and the
// matches would drift apart at the first frame one game's reading moved the
// other's.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "app/app_test_folder.h"
#include "app/autoplay/autoplay.h"
#include "app/match_report.h"
#include "app/runtime.h"

namespace swish {
namespace {

using testing::AppTestFolder;
using testing::RunCommand;

// One game: a fresh save at `savePath`, the levels in the order the game opens
// them, the player model at `skill`.
struct Game {
    unsigned long long seed;
    float skill;
    int matches;
};

// The game's match reports, one JSON line each.
std::vector<std::string> Play(const Game& game, const std::string& savePath) {
    const Options o = testing::AutoplayOptions(savePath, game.seed, -1, game.matches, game.skill);
    std::vector<MatchReport> reports;
    Runtime runtime(o);
    if (RunAutoplay(runtime, o, &reports) != 0) return {"autoplay failed"};
    std::vector<std::string> lines;
    for (const MatchReport& r : reports) lines.push_back(ToJsonLine(r));
    return lines;
}

std::string SaveDump(const std::string& savePath) {
    std::string dump;
    EXPECT_EQ(RunCommand({"--save-dump", "--save", savePath}, &dump), 0);
    return dump;
}

TEST(TwoGames, SideBySideOnTwoThreadsEachPlaysAsItDoesAlone) {
    AppTestFolder folder;
    const Game games[2] = {{31, 0.7f, 3}, {47, 0.9f, 3}};

    std::vector<std::string> alone[2], alongside[2];
    std::string aloneSave[2], alongsideSave[2];
    for (int g = 0; g < 2; ++g) {
        const std::string save = folder.Path("alone-" + std::to_string(g) + ".db");
        alone[g] = Play(games[g], save);
        aloneSave[g] = SaveDump(save);
    }

    std::thread first([&] { alongside[0] = Play(games[0], folder.Path("alongside-0.db")); });
    std::thread second([&] { alongside[1] = Play(games[1], folder.Path("alongside-1.db")); });
    first.join();
    second.join();

    for (int g = 0; g < 2; ++g) {
        SCOPED_TRACE("game " + std::to_string(g));
        ASSERT_EQ(alone[g].size(), size_t(games[g].matches));
        EXPECT_EQ(alongside[g], alone[g]);
        alongsideSave[g] = SaveDump(folder.Path("alongside-" + std::to_string(g) + ".db"));
        EXPECT_EQ(alongsideSave[g], aloneSave[g]);
        EXPECT_NE(aloneSave[g].find("Level\tint\t"), std::string::npos) << aloneSave[g];
    }
    // The two are different games, so either could have taken the other's turns.
    EXPECT_NE(alone[0], alone[1]);
    EXPECT_NE(aloneSave[0], aloneSave[1]);
}

}  // namespace
}  // namespace swish
