#pragma once
// The game's scenes in build order: the boot scene, then the levels.

#include <string>
#include <vector>

#include "platform/scene/scene_manager.h"
#include "results/user.h"
#include "scenes/level_file.h"

namespace swish {

struct GameBuild {
    std::vector<LevelData> levels;      // build index i + 1 holds levels[i]
    std::vector<User> league;           // the other players of the league table
    std::vector<SceneEntry> entries;    // index 0 is the boot scene
};

// Reads `<assetsDir>/levels/build.json`, every level file it names and
// `<assetsDir>/league.json`, all of them validated before anything is played
// (throws LevelFileError).
GameBuild LoadGameBuild(const std::string& assetsDir, bool developer);

}  // namespace swish
