#pragma once
// The league file: the other players of the league table the results screen
// ranks the player in, read once at start by the rules of scenes/json_file.h.
//
//     std::vector<User> league = LoadLeagueFile(assets + "/league.json");
//
// league.json:
//   { "players": [ {"name": "Lotte", "country": 0, "cups": 12}, … ] }
// At least 7 players (with the player they fill the table's eight rows), at
// most 100; a name of 1 to 16 letters; a country number from 0 (Belgium) to 9
// (United States) in the league's numbering; cups a whole number from 0 to
// 100000. A bad file stops the load with "<file>: <field>: <what is wrong>",
// as a bad level file does.

#include <string>
#include <vector>

#include "results/user.h"
#include "scenes/json_file.h"

namespace swish {

// Reads and validates the league file. Throws LevelFileError.
std::vector<User> LoadLeagueFile(const std::string& path);
// The same from text already in memory (`file` names it in messages).
std::vector<User> ParseLeague(const std::string& text, const std::string& file);

}  // namespace swish
