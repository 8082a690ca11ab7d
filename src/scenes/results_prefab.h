#pragma once
// The end-of-match screens of a level, built in code on the level's canvas,
// and the league the results screen ranks the player in.
//
//     std::vector<User> league = LoadLeagueFile(assets + "/league.json");  // once, at start
//     thrower.Next_UI = BuildResultsScreen(canvas, thrower, league, singleBar, doubleBar);
//     thrower.Restart_UI = BuildRestartPanel(canvas, thrower);
//
// Both come back hidden; the ball judges show them when a match ends.
//
// league.json:
//   { "players": [ {"name": "Lotte", "country": 0, "cups": 12}, … ] }
// At least 7 players (with the player they fill the table's eight rows); a name
// of 1 to 16 letters; a country number from 0 (Belgium) to 9 (United States) in
// the league's numbering; cups a whole number from 0 to 100000. A bad file stops
// the load with "<file>: <field>: <what is wrong>".

#include <string>
#include <vector>

#include "results/user.h"
#include "scenes/level_file.h"

namespace swish {

class GameObject;
class Throw;
class Transform;

// The results screen "Next_UI" with its WinEvent: background, emoji, the
// ranking panel (header counters, earned amounts, combo label, the league
// table), the unlock panel (next ball, its cover, the percentage), the Next
// button ("Button_Next") and the sounds. `league` is the table's other players;
// the race bars are the ones that slide away as a panel comes in (either may
// be missing).
GameObject* BuildResultsScreen(Transform* canvas, Throw& thrower, const std::vector<User>& league = {},
                               GameObject* progressbarSingle = nullptr, GameObject* progressbarDouble = nullptr);

// The restart panel "Restart_UI" after a lost match: "Try again!" and the
// button "Button_PlayAgain", which replays the level.
GameObject* BuildRestartPanel(Transform* canvas, Throw& thrower);

// Reads and validates the league file. Throws LevelFileError.
std::vector<User> LoadLeagueFile(const std::string& path);
// The same from text already in memory (`file` names it in messages).
std::vector<User> ParseLeague(const std::string& text, const std::string& file);

}  // namespace swish
