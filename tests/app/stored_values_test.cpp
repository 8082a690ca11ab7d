// Every stored key fed its extremes (the 32-bit ends, beyond them, and values
// of the wrong type) through a real save file, a won match played on it, and
// the recording of that match replayed: nothing wraps round, every value the
// game wrote back is a sound one, every odd value read says so in one line,
// and the replay plays the very same match.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <climits>
#include <regex>
#include <sstream>

#include "app/app_test_folder.h"
#include "platform/store/save_database.h"
#include "platform/store/store.h"
#include "progress/keys.h"

namespace swish {
namespace {

using testing::AppTestFolder;
using testing::ReadText;
using testing::RunCommand;

// Writes SQL values into the save as a hand edit would, whatever their type.
void Poke(const std::string& file, const std::vector<std::pair<std::string, std::string>>& values) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    for (const auto& [key, sql] : values) {
        const bool text = key == keys::UserName;
        const std::string column = text ? "string_value" : "int_value";
        const std::string statement = "INSERT INTO entries (key, is_string, " + column + ") VALUES ('" + key + "', " +
                                      (text ? "1" : "0") + ", " + sql + ") ON CONFLICT (key, is_string) DO UPDATE SET " +
                                      column + " = excluded." + column;
        ASSERT_EQ(sqlite3_exec(db, statement.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << statement;
    }
    sqlite3_close(db);
}

// The same value under every key of the boot's table.
std::vector<std::pair<std::string, std::string>> Everywhere(const std::string& number, const std::string& name) {
    std::vector<std::pair<std::string, std::string>> values;
    for (const KeyDefault& d : keys::kBootDefaults) values.emplace_back(d.key, d.isString ? name : number);
    values.emplace_back(keys::Test, number);
    return values;
}

struct Round {
    const char* name;
    std::vector<std::pair<std::string, std::string>> values;
};

TEST(StoredValues, ExtremesInTheSaveAndTheRecordingNeverWrapAndAreReadAsSoundValues) {
    const std::vector<Round> rounds = {
        {"lowest", Everywhere("-2147483648", "''")},
        {"highest", Everywhere("2147483647", "'" + std::string(10000, 'x') + "'")},
        {"beyond 32 bits", Everywhere("9223372036854775807", "'A' || char(10) || 'B'")},
        {"below 32 bits", Everywhere("-9223372036854775808", "x'ff'")},
        {"wrong types", {{keys::Money, "2.75"}, {keys::OldMoney, "'abc'"}, {keys::Cups, "NULL"},
                         {keys::OldCups, "1e300"}, {keys::CompletedLevelCount, "'12x'"}, {keys::Level, "NULL"},
                         {keys::Score, "-0.5"}, {keys::Country, "'Spain'"}, {keys::UnlockBall, "x'00'"},
                         {keys::UserName, "NULL"}}},
    };
    const std::regex notice(R"([^\n]*/save\.db: [A-Za-z ]+: holds [^\n]*; read as [^\n]*)");
    for (const Round& round : rounds) {
        SCOPED_TRACE(round.name);
        AppTestFolder folder;
        const std::string save = folder.Path("save.db"), rec = folder.Path("match.rec");
        ASSERT_EQ(RunCommand({"--headless", "--frames", "1", "--save", save}), 0);
        Poke(save, round.values);

        // A won match on it (skill 1 wins every level), the league variant so that the name and
        // the country are read too.
        std::string out, err;
        ASSERT_EQ(RunCommand({"--headless", "--autoplay", "--matches", "1", "--level", "2", "--skill", "1",
                              "--seed", "8", "--no-ads", "--ab", "ranking=on", "--save", save, "--record", rec,
                              "--report", folder.Path("played.jsonl")},
                             &out, &err),
                  0)
            << err;
        EXPECT_NE(out.find("player wins"), std::string::npos) << out;
        std::istringstream lines(err);
        for (std::string line; std::getline(lines, line);)
            EXPECT_TRUE(std::regex_match(line, notice)) << "not a notice: " << line;

        // What the game wrote back is sound: no count wrapped round below zero.
        std::string error;
        auto db = SaveDatabase::OpenReadOnly(save, error);
        ASSERT_TRUE(db) << error;
        Store raw(*db);
        for (const char* key : {keys::Money, keys::OldMoney, keys::Cups, keys::OldCups}) {
            EXPECT_GE(raw.GetInt(key), 0) << key;
            EXPECT_LE(raw.GetInt(key), keys::kMostCount) << key;
        }
        EXPECT_GE(raw.GetInt(keys::CompletedLevelCount), 2) << "one more level completed, from at least 1";
        EXPECT_LE(raw.GetInt(keys::CompletedLevelCount), keys::kMostCount);
        EXPECT_GE(raw.GetInt(keys::Score), 0);
        EXPECT_LE(raw.GetInt(keys::Score), 99);

        // The recording holds the save as it was; its replay reads the same values the same way.
        std::string replayOut, replayErr;
        ASSERT_EQ(RunCommand({"--replay", rec, "--report", folder.Path("replayed.jsonl")}, &replayOut, &replayErr), 0)
            << replayErr;
        EXPECT_EQ(ReadText(folder.Path("replayed.jsonl")), ReadText(folder.Path("played.jsonl")));
    }
}

// The counts the game adds to stop at their top instead of wrapping: a basket
// on a save at the top pays nothing more and takes nothing away.
TEST(StoredValues, CountsAtTheirTopStayThere) {
    AppTestFolder folder;
    const std::string save = folder.Path("save.db");
    ASSERT_EQ(RunCommand({"--headless", "--frames", "1", "--save", save}), 0);
    const std::string top = std::to_string(keys::kMostCount);
    Poke(save, {{keys::OldMoney, top}, {keys::Money, top}, {keys::OldCups, top}, {keys::Cups, top},
                {keys::CompletedLevelCount, top}});
    std::string out, err;
    ASSERT_EQ(RunCommand({"--headless", "--autoplay", "--matches", "1", "--level", "2", "--skill", "1", "--seed", "3",
                          "--no-ads", "--ab", "ranking=on", "--save", save},
                         &out, &err),
              0);
    EXPECT_EQ(err, "") << "values at the top are sound";
    EXPECT_NE(out.find("player wins"), std::string::npos) << out;
    std::string error;
    auto db = SaveDatabase::OpenReadOnly(save, error);
    ASSERT_TRUE(db) << error;
    Store raw(*db);
    for (const char* key : {keys::OldMoney, keys::Money, keys::OldCups, keys::Cups, keys::CompletedLevelCount})
        EXPECT_EQ(raw.GetInt(key), keys::kMostCount) << key;
}

}  // namespace
}  // namespace swish
