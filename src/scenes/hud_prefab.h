#pragma once
// The level's canvas: the header (coins, cups, "Level N"), the race bars, the
// gesture hints and the onboarding overlay, the results screen ("Next_UI")
// and the restart panel ("Restart_UI"); with --developer also the aim aids.

#include <vector>

#include "results/user.h"
#include "scenes/level_file.h"

namespace swish {

class Throw;
class ThrowBot;

// Builds the canvas and sets the thrower's interface references.
void BuildLevelHud(const LevelData& level, const std::vector<User>& league, Throw& thrower, ThrowBot& bot,
                   bool developer);

}  // namespace swish
