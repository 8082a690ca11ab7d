#pragma once
// The game's scenes in build order: the boot scene, then the levels.

#include <string>
#include <vector>

#include "platform/scene/scene_manager.h"

namespace swish {

// The build list read from `<assetsDir>/levels/build.json`. Until the game's
// scenes exist it holds one demo scene.
std::vector<SceneEntry> MakeBuildList(const std::string& assetsDir);

}  // namespace swish
