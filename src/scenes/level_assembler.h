#pragma once
// Builds a level scene from its level file: the court, the three hoops, the
// throwers and their balls, the canvas with the header, the race bars, the
// hints and the end-of-match panels.

#include <vector>

#include "platform/scene/scene.h"
#include "results/user.h"
#include "scenes/level_file.h"

namespace swish {

// `developer` adds the aim aids, the tuning panel and the frame-rate readout.
// `league` is the league table's other players.
void AssembleLevel(const LevelData& level, const std::vector<User>& league, Scene& scene, bool developer);

}  // namespace swish
