// `balance --fit`: the bot's tuning rewritten in a level file's own text, and
// the fit itself on a small level with few matches: it reaches the win rate
// asked for, the file holds what was measured, and nothing but the bot's
// rebuild time and hoop aim points changed.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/app_test_folder.h"
#include "app/balance/balance.h"
#include "app/balance/balance_fit.h"
#include "app/balance/bot_tuning_text.h"
#include "scenes/level_file.h"

namespace swish {
namespace {

using testing::AppTestFolder;
using testing::ReadText;
using testing::WriteText;

// A short race (two course hoops and the final) in a designer's own layout:
// aligned columns, a blank line, the player's timeToRebuild before the bot's.
// Its bot starts slow and sloppy, so a good player wins nearly every match.
constexpr const char* kShortRace = R"({
  "name":   "Short Race",
  "player": {"ControlMethod": "Tap", "ApplyFinalHoop": true, "timeToRebuild": 1.0,
             "HorizontalHelperLength": 1.2, "TargetHorizontalFocus": 1.0, "feedbackSize": 2.0,
             "BallScale": 1.0, "isClickBotHoopWhenFinal": true, "throwPoint": [-2.2, 2.2, 0.0]},
  "course": [
    {"position": [-2.2, 0, 10], "euler": [0, 180, 0], "scale": 1.0},
    {"position": [-3.0, 0, 11], "euler": [0, 190, 0], "scale": 1.0}
  ],
  "finalHoop": {"position": [0, 0, 15], "euler": [0, 180, 0], "scale": 1.2},

  "bot": {
    "timeToRebuild" :  3.5,
    "throwPoint": [2.2, 2.2, 0.0],
    "hoopAimPoints": [
      {"offset": [0.0,   5.05, 2.024], "forward": [0, 1, 0]},
      {"offset": [1.05,  4.98, 2.024], "forward": [0, 1, 0]},
      {"offset": [-1.05, 4.98, 2.024], "forward": [0, 1, 0]},
      {"offset": [0.08,  5.05, 2.024], "forward": [0, 1, 0]},
      {"offset": [0.0,   4.98, 3.124], "forward": [0, 1, 0]},
      {"offset": [0.6,   5.05, 2.024], "forward": [0, 1, 0]},
      {"offset": [0.9,   5.05, 2.024], "forward": [0, 1, 0]},
      {"offset": [-0.9,  5.05, 2.024], "forward": [0, 1, 0]}
    ],
    "finalAimPoints": [
      {"offset": [0.0, 5.05, 2.024], "forward": [0, 1, 0]},
      {"offset": [0.0, 5.05, 2.024], "forward": [0, 1, 0]}
    ]
  },
  "camera": {"position": [0, 9.0, -6.5], "euler": [24, 0, 0], "fieldOfView": 60}
}
)";

// getline drops the line ends and adds no empty entry after a final newline, so "a\nb\n" gives two
// lines. Blank lines inside the text stay as empty strings, which keeps line numbers comparable
// between two texts.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The document with the two things the fit may change taken out.
nlohmann::json WithoutBotTuning(const std::string& text) {
    nlohmann::json doc = nlohmann::json::parse(text);
    doc["bot"].erase("timeToRebuild");
    // Only the offset goes. The number of points, their forward vectors and the whole of
    // finalAimPoints stay in the document, so a change to one of those still makes the comparison
    // fail.
    for (auto& point : doc["bot"]["hoopAimPoints"]) point.erase("offset");
    return doc;
}

TEST(BotTuningText, RewritesTheBotsValuesAndKeepsEveryOtherCharacter) {
    BotTuningText bot(kShortRace, "short.json");
    EXPECT_FLOAT_EQ(bot.rebuild(), 3.5f) << "the bot's, not the player's timeToRebuild";
    ASSERT_EQ(bot.hoopAimPointCount(), 8u);
    EXPECT_FLOAT_EQ(bot.hoopAimOffset(2).x, -1.05f);

    bot.SetHoopAimOffset(2, {-0.16f, 5.05f, 2.024f});  // the new text is shorter…
    // Going from 3.5 to 1.85 adds a character in front of all the aim points, so the edit of point
    // 6 below hits its target only if the shift is taken into account.
    bot.SetRebuild(1.85f);                               // …so a value before it…
    bot.SetHoopAimOffset(6, {0.4f, 5.05f, 2.024f});     // …and one after it must still be found
    // Reading the result with the game's own level parser shows that the edited text is still a
    // valid level, not merely that the expected characters are in it.
    const LevelData level = ParseLevel(bot.text(), "short.json");
    ASSERT_TRUE(level.bot);
    EXPECT_FLOAT_EQ(level.bot->timeToRebuild, 1.85f);
    EXPECT_FLOAT_EQ(level.timeToRebuild, 1.0f) << "the player's rebuild time is not the bot's";
    EXPECT_FLOAT_EQ(level.bot->hoopAimPoints[2].offset.x, -0.16f);
    EXPECT_FLOAT_EQ(level.bot->hoopAimPoints[6].offset.x, 0.4f);
    // Point 5 is the direct neighbour of the edited point 6, so an edit that landed one entry too
    // early would show here.
    EXPECT_FLOAT_EQ(level.bot->hoopAimPoints[5].offset.x, 0.6f);

    const std::vector<std::string> before = Lines(kShortRace), after = Lines(bot.text());
    ASSERT_EQ(after.size(), before.size());
    size_t rebuildLine = 0, firstAimLine = 0;
    for (size_t i = 0; i < before.size(); ++i) {
        // The space before the colon tells the two fields apart: the bot's line has it, the
        // player's "timeToRebuild": 1.0 does not.
        if (before[i].find("\"timeToRebuild\" :") != std::string::npos) rebuildLine = i;
        // The points start on the line after the one that opens the array, one to a line, so point
        // n stands on firstAimLine + n.
        if (before[i].find("\"hoopAimPoints\"") != std::string::npos) firstAimLine = i + 1;
    }
    for (size_t i = 0; i < before.size(); ++i) {
        const bool mayChange = i == rebuildLine || i == firstAimLine + 2 || i == firstAimLine + 6;
        if (!mayChange) {
            EXPECT_EQ(after[i], before[i]) << "line " << i + 1;
        }
    }
    // Two spaces follow the colon in the original as well: the number alone is replaced and the
    // column alignment around it survives.
    EXPECT_EQ(after[rebuildLine], "    \"timeToRebuild\" :  1.85,");
    EXPECT_EQ(after[firstAimLine + 2], "      {\"offset\": [-0.16, 5.05, 2.024], \"forward\": [0, 1, 0]},");
}

TEST(BotTuningText, ALevelWithoutTheBotOrABrokenFileIsRefusedWithItsName) {
    std::string solo = kShortRace;
    const size_t bot = solo.find("\"bot\": {");
    // Everything from the bot's key up to the camera's is replaced, and the new text brings its
    // own comma, so the result is still well-formed JSON.
    solo.replace(bot, solo.find("\"camera\"") - bot, "\"bot\": null,\n  ");
    // A level without a bot is a valid level. The refusal expected below therefore comes from
    // BotTuningText having nothing to tune, not from a broken document.
    ASSERT_NO_THROW(ParseLevel(solo, "solo.json"));
    struct Case {
        std::string text;
        const char* says;
    };
    // The second text is cut off inside the player object, so it cannot be parsed. Its message
    // depends on the parser, and only the file name in front is checked.
    const Case cases[] = {
        {solo, "solo.json: bot: the level has no bot to tune"},
        {std::string(kShortRace).substr(0, 200), "solo.json: "},
    };
    for (const Case& c : cases) {
        try {
            BotTuningText tuning(c.text, "solo.json");
            ADD_FAILURE() << "accepted: " << c.says;
        } catch (const LevelFileError& e) {
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
        }
    }
}

TEST(BalanceFit, TheKindsOfAimPointItTradesAreTheSureBasketsAndTheSureMisses) {
    struct Case {
        Vector3 offset;
        AimKind kind;
    };
    // The pairs show that all three coordinates count. At x 0 and depth 2.024, height 5.05 is Sure
    // but 4.98 is Other; at height 5.05, moving x from 0 to 0.6 turns Sure into Other; at height
    // 4.98, moving the depth from 2.024 to 3.124 turns Other into Miss.
    const Case cases[] = {
        {{0.0f, 5.05f, 2.024f}, AimKind::Sure},   {{-0.4f, 5.05f, 2.024f}, AimKind::Sure},
        {{1.05f, 4.98f, 2.024f}, AimKind::Miss},  {{0.0f, 4.98f, 3.124f}, AimKind::Miss},
        {{0.6f, 5.05f, 2.024f}, AimKind::Other},  {{0.0f, 4.98f, 2.024f}, AimKind::Other},
    };
    for (const Case& c : cases) EXPECT_EQ(KindOfAimPoint(c.offset), c.kind) << c.offset.x << " " << c.offset.z;
}

// An asset folder whose build has the short race as its only level.
class ShortRaceBuild {
public:
    ShortRaceBuild() {
        namespace fs = std::filesystem;
        // Creates assets and assets/levels in one call. It has to come first, since neither the
        // copy nor WriteText makes a missing folder.
        fs::create_directories(folder_.Path("assets/levels"));
        fs::copy_file(testing::SourceAssets() + "/league.json", folder_.Path("assets/league.json"));
        WriteText(folder_.Path("assets/levels/build.json"), R"({"boot": "boot", "levels": ["short.json"]})");
        WriteText(level(), kShortRace);
    }
    std::string assets() const { return folder_.Path("assets"); }
    std::string level() const { return folder_.Path("assets/levels/short.json"); }

private:
    // Owns the files: its destructor deletes them, so a path from assets() or level() is of use
    // only while this object lives.
    AppTestFolder folder_;
};

Options FitOptions(const std::string& assets, double target) {
    Options o;
    o.balance = true;
    o.assetsDir = assets;
    o.seed = 5;
    o.balanceOptions.fit = true;
    o.balanceOptions.matches = 16;
    o.balanceOptions.jobs = 4;
    o.balanceOptions.fitTarget = target;
    // With 16 matches the win rate moves in steps of 0.0625. Around a target of 0.45 this
    // tolerance accepts 0.30 to 0.60, which is 5 to 9 wins.
    o.balanceOptions.fitTolerance = 0.15;
    o.balanceOptions.fitRounds = 6;
    return o;
}

TEST(BalanceFit, ASloppyBotIsTunedUntilAGoodPlayerWinsAsOftenAsAskedAndOnlyItsFieldsChange) {
    ShortRaceBuild build;
    const double target = 0.45;
    std::vector<FitResult> results;
    std::string error;
    // The fit writes the tuned bot back into the level file of this build, which is why each test
    // makes its own ShortRaceBuild.
    ASSERT_TRUE(FitBalance(FitOptions(build.assets(), target), results, error)) << error;
    ASSERT_EQ(results.size(), 1u);
    const FitResult& fit = results[0];
    EXPECT_TRUE(fit.onCurve) << "won " << fit.winRate << " after " << fit.rounds << " rounds";
    EXPECT_GT(fit.rounds, 1) << "a good player wins nearly every match against the bot as it came";
    EXPECT_NEAR(fit.winRate, target, 0.15);
    EXPECT_EQ(fit.perfectLosses, 0);

    // The file holds the bot that was measured: the same matches give the same win rate.
    const std::string tuned = ReadText(build.level());
    const LevelData level = ParseLevel(tuned, "short.json");
    EXPECT_FLOAT_EQ(level.bot->timeToRebuild, fit.timeToRebuild);
    // Compares rebuild time per sure aim point, because the fit can speed the bot up by either
    // value. The original has two sure points among eight, at x 0.0 and 0.08, so its pace is 3.5 *
    // 8 / 2 = 14 s; a rebuild time of 1.8 with four sure points would give 3.6 s.
    EXPECT_LT(level.bot->timeToRebuild * 8.0f / float(fit.sure), 3.5f * 8.0f / 2.0f) << "a quicker pace";
    Options check = FitOptions(build.assets(), target);
    std::vector<BalanceTable::Cell> cells;
    // Replays the tuned file with the seed and match count of the fit. Both must stay the same as
    // in FitOptions, or the exact comparison of win rates below would no longer hold.
    ASSERT_TRUE(PlayBalanceCells(check, {{1, 0.8f, 16}, {1, 1.0f, 16}}, cells, error)) << error;
    EXPECT_DOUBLE_EQ(cells[0].winRate(), fit.winRate);
    EXPECT_EQ(cells[1].playerWins, 16) << "a perfect player still wins";

    // Nothing else in the file moved: the same lines, the same document without the bot's tuning.
    EXPECT_EQ(WithoutBotTuning(tuned), WithoutBotTuning(kShortRace));
    EXPECT_EQ(Lines(tuned).size(), Lines(kShortRace).size());
    // Both prefixes are cut at the position found in the tuned text, so this fails if a character
    // before the bot changes and also if the bot's key has moved.
    EXPECT_EQ(tuned.substr(0, tuned.find("\"bot\"")), std::string(kShortRace).substr(0, tuned.find("\"bot\"")));
    EXPECT_NE(tuned.find("\"timeToRebuild\" :  "), std::string::npos) << "the designer's spacing stays";
    // An offset of 0.6 is of kind Other, neither a sure basket nor a sure miss, so the fit leaves
    // it alone, uneven spacing included.
    EXPECT_NE(tuned.find("{\"offset\": [0.6,   5.05, 2.024]"), std::string::npos) << "their own point stays";
}

TEST(BalanceFit, TheSameSeedFitsTheSameValuesHoweverManyWorkersPlay) {
    // Two separate copies are needed because a fit changes its level file: a second fit in the
    // same folder would start from the bot the first one left.
    ShortRaceBuild one, three;
    Options a = FitOptions(one.assets(), 0.45), b = FitOptions(three.assets(), 0.45);
    a.balanceOptions.fitRounds = b.balanceOptions.fitRounds = 2;
    a.balanceOptions.jobs = 1;
    b.balanceOptions.jobs = 3;
    std::vector<FitResult> results;
    std::string error;
    ASSERT_TRUE(FitBalance(a, results, error)) << error;
    ASSERT_TRUE(FitBalance(b, results, error)) << error;
    // Without this, two fits that changed nothing would pass the comparison below.
    EXPECT_NE(ReadText(one.level()), kShortRace) << "two rounds move the bot";
    EXPECT_EQ(ReadText(three.level()), ReadText(one.level()));
}

TEST(BalanceFit, ALevelRangeTheBuildDoesNotHaveIsAUsageError) {
    ShortRaceBuild build;
    std::string err;
    // The single number 2 is read as the range 2-2, as the message shows, and the one-level build
    // ends at 1. The command returns 2 for wrong usage.
    EXPECT_EQ(testing::RunCommand({"balance", "--fit", "--assets", build.assets(), "--levels", "2"}, nullptr, &err), 2);
    EXPECT_NE(err.find("--levels 2-2: the build has levels 1-1"), std::string::npos) << err;
    // The range is refused before anything is written, so the level is still the original text.
    EXPECT_EQ(ReadText(build.level()), kShortRace);
}

}  // namespace
}  // namespace swish
