// Level files: the shipped levels load; a broken field stops the load with
// "<file>: <field>: <what is wrong>".
#include <gtest/gtest.h>

#include <fstream>
#include <algorithm>
#include <functional>
#include <set>
#include <vector>
#include <nlohmann/json.hpp>

#include "scenes/level_file.h"

namespace swish {
namespace {

// Checks the level loader from two sides: the shipped levels must load and form a varied run, and
// a level with one broken field must be refused by that field's name. The first test loads the
// files in build list order and keeps them in that order, because its rules on bosses and practice
// levels depend on position. The refusal cases edit level03.json in memory and go through
// `ParseLevel`, so no file is written.
const std::string kLevels = std::string(SWISH_SOURCE_DIR) + "/assets/levels/";

std::string ReadText(const std::string& path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(LevelFile, EveryShippedLevelLoadsAndTheRunHasItsVariety) {
    BuildFile build = LoadBuildFile(kLevels + "build.json");
    // This stops the test if it fails, because `levels[0]` below needs at least one level.
    ASSERT_GE(build.levelFiles.size(), 40u);
    std::vector<LevelData> levels;
    for (const std::string& file : build.levelFiles) {
        // A refused level throws here and ends the test.
        levels.push_back(LoadLevelFile(file));
        const LevelData& level = levels.back();
        // Shipped levels are held to tighter limits than the loader's: 3 to 8 hoops where it takes
        // 1 to 32, and 18 bytes of name where it takes 40 characters.
        EXPECT_GE(level.course.size(), 3u) << file;
        EXPECT_LE(level.course.size(), 8u) << file;
        EXPECT_LE(level.name.size(), 18u) << file << ": a short name";
    }
    // The first level is the tap tutorial without a final hoop.
    EXPECT_EQ(levels[0].ControlMethod, Controls::Tap);
    EXPECT_FALSE(levels[0].ApplyFinalHoop);

    std::set<Controls> raceControls;
    int solos = 0, soloRuns = 0, glides = 0, shrinking = 0, wide = 0, narrow = 0;
    for (size_t i = 0; i < levels.size(); ++i) {
        const LevelData& level = levels[i];
        if (level.bot) raceControls.insert(level.ControlMethod);
        if (!level.bot) ++solos;
        // Practice comes between races, never two in a row after the first two lessons.
        if (i >= 2 && !level.bot && !levels[i - 1].bot) ++soloRuns;
        // Every tenth level is a boss race, and only those.
        const bool boss = level.name.rfind("Boss", 0) == 0;
        // `i` counts from 0, so index 9 is level 10, the first that must be a boss. The comparison
        // works both ways: a boss elsewhere fails too.
        EXPECT_EQ(boss, (i + 1) % 10 == 0) << level.file;
        EXPECT_TRUE(!boss || level.bot) << level.file << ": a boss is a race";
        // `smallest` is only tested against 0.7, so any larger start would do. A course of one
        // hoop leaves `longest` at 0.
        float longest = 0, smallest = 4;
        for (size_t k = 0; k < level.course.size(); ++k) {
            smallest = std::min(smallest, level.course[k].scale);
            if (k > 0) longest = std::max(longest, (level.course[k].position - level.course[k - 1].position).magnitude());
        }
        // A true condition adds 1, so a level counts at most once however many long gaps it has.
        glides += longest >= 5.0f;
        // Scales of 1, 0.8, 0.6 count; 1, 0.6, 1 do not, since the last ring must be smaller than
        // the first.
        shrinking += smallest <= 0.7f && level.course.back().scale < level.course.front().scale;
        wide += level.camera.fieldOfView >= 70;
        narrow += level.camera.fieldOfView <= 45;
    }
    EXPECT_EQ(raceControls.size(), 3u) << "races with taps, with slides and with both";
    EXPECT_GE(solos, 6);
    // The check starts at index 2, so only levels 1 and 2 may both be practice; level 3 after a
    // practice level 2 already counts.
    EXPECT_EQ(soloRuns, 0);
    EXPECT_GE(glides, 5) << "hoops that glide between far placements";
    EXPECT_GE(shrinking, 5) << "rings that shrink along the course";
    EXPECT_GE(wide, 3);
    EXPECT_GE(narrow, 3);
}

// `field` must match the whole field path, while `message` need only occur somewhere in the line.
struct Breakage {
    const char* description;
    std::function<void(nlohmann::json&)> breakIt;
    const char* field;
    const char* message;
};

TEST(LevelFile, BrokenFieldsAreNamed) {
    const std::string original = ReadText(kLevels + "level03.json");
    const std::vector<Breakage> cases = {
        {"missing field", [](auto& j) { j["player"].erase("timeToRebuild"); }, "player.timeToRebuild", "is missing"},
        {"wrong type", [](auto& j) { j["player"]["ApplyFinalHoop"] = "yes"; }, "player.ApplyFinalHoop", "must be true or false"},
        {"rebuild above 5 s", [](auto& j) { j["player"]["timeToRebuild"] = 5.5; }, "player.timeToRebuild", "must lie between 0 and 5"},
        {"helper length below 0", [](auto& j) { j["player"]["HorizontalHelperLength"] = -0.1; }, "player.HorizontalHelperLength", "must lie between 0 and 3"},
        {"focus above 1", [](auto& j) { j["player"]["TargetHorizontalFocus"] = 1.5; }, "player.TargetHorizontalFocus", "must lie between 0 and 1"},
        {"feedback size below 0.3", [](auto& j) { j["player"]["feedbackSize"] = 0.2; }, "player.feedbackSize", "must lie between 0.3 and 3"},
        {"unknown control", [](auto& j) { j["player"]["ControlMethod"] = "Swipe"; }, "player.ControlMethod", "must be \"Tap\", \"Slide\" or \"Both\""},
        {"empty course", [](auto& j) { j["course"] = nlohmann::json::array(); }, "course", "must hold at least one entry"},
        {"short vector", [](auto& j) { j["course"][1]["position"] = {1, 2}; }, "course[1].position", "three numbers"},
        {"bot without aim points", [](auto& j) { j["bot"]["hoopAimPoints"] = nlohmann::json::array(); }, "bot.hoopAimPoints", "at least one"},
        {"zero forward", [](auto& j) { j["bot"]["finalAimPoints"][0]["forward"] = {0, 0, 0}; }, "bot.finalAimPoints[0].forward", "zero vector"},
        {"camera missing", [](auto& j) { j.erase("camera"); }, "camera", "is missing"},
    };
    for (const Breakage& c : cases) {
        // Parsed afresh for each case, so one breakage does not carry over into the next.
        nlohmann::json j = nlohmann::json::parse(original);
        c.breakIt(j);
        try {
            ParseLevel(j.dump(), "level03.json");
            // Reached only when the broken level loads; the remaining cases still run.
            ADD_FAILURE() << c.description << ": loaded";
        } catch (const LevelFileError& e) {
            const std::string what = e.what();
            // The ": " after the field keeps "camera" from matching a refusal about something
            // inside it, such as "camera.euler".
            EXPECT_EQ(what.rfind(std::string("level03.json: ") + c.field + ": ", 0), 0u) << c.description << ": " << what;
            EXPECT_NE(what.find(c.message), std::string::npos) << c.description << ": " << what;
        }
    }
}

TEST(LevelFile, NotJsonAndMissingFileAreRefused) {
    EXPECT_THROW(ParseLevel("{ \"name\": ", "bad.json"), LevelFileError);
    EXPECT_THROW(LoadLevelFile("/nonexistent/level.json"), LevelFileError);
    // The throw itself is already checked above, so this block only looks at the text. The part in
    // brackets is the system's own wording for a missing file.
    try {
        LoadLevelFile("/nonexistent/level.json");
    } catch (const LevelFileError& e) {
        EXPECT_EQ(std::string(e.what()), "/nonexistent/level.json: (file): cannot be read (No such file or directory)");
    }
}

TEST(LevelFile, NoBotIsNull) {
    // A level without a bot gives an empty optional, which the first test uses to tell practice
    // from races.
    LevelData level = LoadLevelFile(kLevels + "level01.json");
    EXPECT_FALSE(level.bot.has_value());
}

}  // namespace
}  // namespace swish
