#pragma once
// The end-of-match screens of a level, built in code on the level's canvas.
//
//     thrower.Next_UI = BuildResultsScreen(canvas, thrower, league, singleBar, doubleBar);
//     thrower.Restart_UI = BuildRestartPanel(canvas, thrower);
//
// Both come back hidden; the ball judges show them when a match ends. The
// league comes from the league file (scenes/league_file.h).

#include <string>
#include <vector>

#include "results/user.h"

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

}  // namespace swish
