// The league file: the shipped league is one a player climbs over many levels, and a bad file
// is refused with one line naming the file, the field and the rule.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "scenes/league_file.h"

namespace swish {
namespace {

// Checks the spread of cups and flags in the shipped league, then the errors raised for malformed
// text and for a missing file. Both the loader and the parser report failure by throwing
// LevelFileError, whose text runs file, field, rule. The parser takes the file name as an
// argument, so the malformed cases need no files on disk.
TEST(LeagueFile, TheGamesLeagueIsClimbedOverTensOfLevels) {
    const std::vector<User> league = LoadLeagueFile(std::string(SWISH_SOURCE_DIR) + "/assets/league.json");
    ASSERT_GE(league.size(), 25u);
    // The starting minimum, about a billion, lies far above the 100000 cups a file may hold, so
    // the first player replaces it.
    int top = 0, bottom = 1 << 30;
    std::vector<bool> countries(kCountryCount, false);
    for (const User& u : league) {
        top = std::max(top, u.cups);
        bottom = std::min(bottom, u.cups);
        // The country is used directly as an index, which relies on the loader refusing numbers
        // outside 0 to 9.
        countries[size_t(u.country)] = true;
    }
    // A level pays at most 10 cups: the first overtakes come in the first
    // level, the top takes more than twenty levels at full pay.
    EXPECT_LE(bottom, 5);
    EXPECT_GE(top, 200);
    // Repeated countries set the same slot again, so this counts distinct flags, not players.
    EXPECT_EQ(std::count(countries.begin(), countries.end(), true), kCountryCount) << "all ten flags appear";
}

TEST(LeagueFile, BadFilesNameTheFileTheFieldAndTheRule) {
    // Six valid players are one short of the minimum of seven. A case that appends a bad entry
    // therefore meets the count rule, and the error must come from that entry, players[6] counting
    // from zero.
    const std::string six = R"({"name":"A","country":1,"cups":3},{"name":"B","country":2,"cups":3},)"
                              R"({"name":"C","country":3,"cups":3},{"name":"D","country":4,"cups":3},)"
                              R"({"name":"E","country":5,"cups":3},{"name":"F","country":6,"cups":3})";
    struct Case {
        std::string text, message;
    };
    // The length limit is tested from both sides in one case: "Maximiliana Rosa" has 16 characters
    // and must pass as players[6], so the error has to name players[7], whose name has 17. Whole
    // numbers out of range are quoted in the message, as in "not 10"; for "Spain" or 2.5 the
    // expected text ends at the rule.
    const std::vector<Case> cases = {
        {"{", "l.json: (document): is not valid JSON"},
        {"[]", "l.json: (document): must be a JSON object"},
        {"{}", "l.json: players: is missing"},
        {R"({"players": {}})", "l.json: players: must be an array"},
        {R"({"players": [)" + six + "]}", "l.json: players: must hold at least 7 entries, not 6"},
        {R"({"players": [)" + six + R"(, 4]})", "l.json: players[6]: must be an object"},
        {R"({"players": [)" + six + R"(, {"country": 1, "cups": 3}]})", "l.json: players[6].name: is missing"},
        {R"({"players": [)" + six + R"(, {"name": "", "country": 1, "cups": 3}]})",
         "l.json: players[6].name: must be 1 to 16 characters long, not 0"},
        {R"({"players": [)" + six + R"(, {"name": "Maximiliana Rosa", "country": 1, "cups": 3},)" +
             R"({"name": "Maximiliana Rosas", "country": 1, "cups": 3}]})",
         "l.json: players[7].name: must be 1 to 16 characters long, not 17"},
        {R"({"players": [)" + six + R"(, {"name": 7, "country": 1, "cups": 3}]})",
         "l.json: players[6].name: must be a string"},
        {R"({"players": [)" + six + R"(, {"name": "G", "country": 10, "cups": 3}]})",
         "l.json: players[6].country: must be a whole number from 0 to 9, not 10"},
        {R"({"players": [)" + six + R"(, {"name": "G", "country": "Spain", "cups": 3}]})",
         "l.json: players[6].country: must be a whole number from 0 to 9"},
        {R"({"players": [)" + six + R"(, {"name": "G", "country": 1, "cups": -1}]})",
         "l.json: players[6].cups: must be a whole number from 0 to 100000, not -1"},
        {R"({"players": [)" + six + R"(, {"name": "G", "country": 1, "cups": 2.5}]})",
         "l.json: players[6].cups: must be a whole number from 0 to 100000"},
    };
    for (const Case& c : cases) {
        try {
            ParseLeague(c.text, "l.json");
            // Reached only when the parser accepts bad text. It records the failure and the loop
            // goes on to the next case.
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const LevelFileError& e) {
            // Searching backwards from position 0 can match only at the very start, so this is a
            // prefix test: the error may continue with further detail after the expected text.
            EXPECT_EQ(std::string(e.what()).rfind(c.message, 0), 0u) << e.what();
        }
    }
    // Letters, not bytes: accented names count as they read.
    const std::vector<User> ok = ParseLeague(R"({"players": [)" + six + R"(, {"name": "Zoë Núñez", "country": 4, "cups": 0}]})", "l.json");
    // This list also sits on two lower limits that must be accepted: exactly seven players, and a
    // player with 0 cups.
    EXPECT_EQ(ok.size(), 7u);
    // Ties the file's number 4 to France; reordering the Country values would change what the
    // numbers in league files mean, and fail here.
    EXPECT_EQ(ok.back().country, Country::France);
}

TEST(LeagueFile, AMissingFileIsOneClearError) {
    try {
        LoadLeagueFile("/nonexistent/league.json");
        ADD_FAILURE();
    } catch (const LevelFileError& e) {
        // Unlike the prefix test above, this compares the whole message, including the system's
        // own wording for a file that does not exist.
        EXPECT_STREQ(e.what(), "/nonexistent/league.json: (file): cannot be read (No such file or directory)");
    }
}

}  // namespace
}  // namespace swish
