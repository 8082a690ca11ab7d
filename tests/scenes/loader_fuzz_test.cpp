// The loaders tried with damaged copies of the shipped files, from a fixed
// seed (see tests/support/mutator.h to run a longer campaign): a damaged file
// either loads, whole and valid, or is refused with one printable line
// "<file>: <field>: <what is wrong>"; nothing else ever comes out of a loader.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "scenes/league_file.h"
#include "scenes/level_file.h"
#include "scenes/level_reach.h"
#include "support/mutator.h"

namespace swish {
namespace {

const std::string kAssets = std::string(SWISH_SOURCE_DIR) + "/assets/";

std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Loads every damaged copy; returns how many were refused.
int TryDamagedCopies(const std::string& good, const std::string& file, std::uint64_t seed,
                     const std::function<void(const std::string&)>& load) {
    testing::Mutator mutator(testing::FuzzSeed(seed));
    const int cases = testing::FuzzCases(300);
    int refused = 0;
    for (int i = 0; i < cases; ++i) {
        const std::string text = mutator.Damage(good);
        try {
            load(text);
        } catch (const LevelFileError& e) {
            ++refused;
            const std::string line = e.what();
            EXPECT_TRUE(testing::IsPrintableLine(line)) << "case " << i << ": " << ::testing::PrintToString(line);
            EXPECT_EQ(line.rfind(file + ": ", 0), 0u) << "case " << i << ": " << line;
            EXPECT_NE(line.find(": ", file.size() + 2), std::string::npos) << "case " << i << ": no field: " << line;
            EXPECT_LE(line.size(), 400u) << "case " << i << ": " << line.substr(0, 400);
        } catch (const std::exception& e) {
            ADD_FAILURE() << "case " << i << ": not a loader's refusal: " << e.what();
        }
    }
    return refused;
}

TEST(LoaderFuzz, DamagedLevelFilesLoadWholeOrAreRefusedInOneLine) {
    for (const char* name : {"level01.json", "level05.json", "level09.json"}) {
        const int refused = TryDamagedCopies(ReadText(kAssets + "levels/" + name), name, 14, [&](const std::string& t) {
            const LevelData level = ParseLevel(t, name);
            // What loads is playable: every hoop passes the reachability check.
            EXPECT_FALSE(FindUnreachable(level).has_value());
            EXPECT_FALSE(level.course.empty());
        });
        EXPECT_GT(refused, 0) << name << ": the damages never broke the file";
    }
}

TEST(LoaderFuzz, DamagedBuildListsAndLeaguesLoadWholeOrAreRefusedInOneLine) {
    // The build list's loader reads a file: each damaged copy is written beside the levels' names.
    const std::string dir = ::testing::TempDir();
    const std::string path = dir + "build.json";
    TryDamagedCopies(ReadText(kAssets + "levels/build.json"), path, 15, [&](const std::string& t) {
        std::ofstream(path, std::ios::binary | std::ios::trunc) << t;
        const BuildFile build = LoadBuildFile(path);
        for (const std::string& level : build.levelFiles)
            EXPECT_EQ(level.find('\n'), std::string::npos);
    });
    std::remove(path.c_str());
    TryDamagedCopies(ReadText(kAssets + "league.json"), "league.json", 16,
                     [](const std::string& t) { EXPECT_GE(ParseLeague(t, "league.json").size(), 7u); });
}

}  // namespace
}  // namespace swish
