// Level files: the shipped levels load; a broken field stops the load with
// "<file>: <field>: <what is wrong>".
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

#include "scenes/level_file.h"

namespace swish {
namespace {

const std::string kLevels = std::string(SWISH_SOURCE_DIR) + "/assets/levels/";

std::string ReadText(const std::string& path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(LevelFile, EveryShippedLevelLoads) {
    BuildFile build = LoadBuildFile(kLevels + "build.json");
    ASSERT_EQ(build.levelFiles.size(), 9u);
    int withBot = 0;
    for (const std::string& file : build.levelFiles) {
        LevelData level = LoadLevelFile(file);
        EXPECT_GE(level.course.size(), 3u) << file;
        EXPECT_LE(level.course.size(), 6u) << file;
        withBot += level.bot.has_value();
    }
    EXPECT_GE(withBot, 6);
    // The first level is the tap tutorial without a final hoop.
    LevelData first = LoadLevelFile(build.levelFiles[0]);
    EXPECT_EQ(first.ControlMethod, Controls::Tap);
    EXPECT_FALSE(first.ApplyFinalHoop);
}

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
        nlohmann::json j = nlohmann::json::parse(original);
        c.breakIt(j);
        try {
            ParseLevel(j.dump(), "level03.json");
            ADD_FAILURE() << c.description << ": loaded";
        } catch (const LevelFileError& e) {
            const std::string what = e.what();
            EXPECT_EQ(what.rfind(std::string("level03.json: ") + c.field + ": ", 0), 0u) << c.description << ": " << what;
            EXPECT_NE(what.find(c.message), std::string::npos) << c.description << ": " << what;
        }
    }
}

TEST(LevelFile, NotJsonAndMissingFileAreRefused) {
    EXPECT_THROW(ParseLevel("{ \"name\": ", "bad.json"), LevelFileError);
    EXPECT_THROW(LoadLevelFile("/nonexistent/level.json"), LevelFileError);
    try {
        LoadLevelFile("/nonexistent/level.json");
    } catch (const LevelFileError& e) {
        EXPECT_EQ(std::string(e.what()), "/nonexistent/level.json: (file): cannot be read (No such file or directory)");
    }
}

TEST(LevelFile, NoBotIsNull) {
    LevelData level = LoadLevelFile(kLevels + "level01.json");
    EXPECT_FALSE(level.bot.has_value());
}

}  // namespace
}  // namespace swish
