#include "scenes/league_file.h"

#include <cstddef>

#include "progress/keys.h"

namespace swish {

namespace {

using json = nlohmann::json;

constexpr std::size_t kLeastPlayers = 7;     // with the player, the table's eight rows are full
constexpr std::size_t kMostPlayers = 100;    // the table shows eight; a hundred is plenty to rank among
constexpr std::size_t kLongestName = keys::kLongestUserName;  // longer names run past the row
constexpr int kMostCups = 100000;

}  // namespace

std::vector<User> ParseLeague(const std::string& text, const std::string& file) {
    const json doc = ParseJsonDocument(text, file);
    JsonReader r(file);
    if (!doc.is_object()) r.Fail("(document)", "must be a JSON object");
    const json& players = r.Array(doc, "", "players", kLeastPlayers, kMostPlayers);

    std::vector<User> league;
    for (std::size_t i = 0; i < players.size(); ++i) {
        const json& entry = players[i];
        const std::string at = JsonReader::Index("players", i);
        if (!entry.is_object()) r.Fail(at, "must be an object with name, country and cups");
        User u;
        u.name = r.Text(entry, at, "name", kLongestName);
        u.country = Country(r.Whole(r.Field(entry, at, "country"), at + ".country", 0, kCountryCount - 1));
        u.cups = r.Whole(r.Field(entry, at, "cups"), at + ".cups", 0, kMostCups);
        league.push_back(u);
    }
    return league;
}

std::vector<User> LoadLeagueFile(const std::string& path) { return ParseLeague(ReadDataFile(path), path); }

}  // namespace swish
