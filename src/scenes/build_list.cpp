/*
 * Loads all game data up front and turns it into scene entries, whose lambdas build a scene only
 * when called.
 */
#include "scenes/build_list.h"

#include <memory>

#include "scenes/boot_scene.h"
#include "scenes/league_file.h"
#include "scenes/level_assembler.h"

namespace swish {

GameBuild LoadGameBuild(const std::string& assetsDir, bool developer) {
    GameBuild build;
    const BuildFile file = LoadBuildFile(assetsDir + "/levels/build.json");
    for (const std::string& path : file.levelFiles) build.levels.push_back(LoadLevelFile(path));

    build.league = LoadLeagueFile(assetsDir + "/league.json");
    // One immutable league copy, shared by the level lambdas.
    auto league = std::make_shared<const std::vector<User>>(build.league);

    build.entries.push_back({"Boot", [developer](Scene& scene) { BuildBootScene(scene, developer); }});
    for (const LevelData& level : build.levels) {
        // Each lambda owns its level's copy, so entries stay valid after `build` is moved; later
        // edits to build.levels don't reach them.
        auto data = std::make_shared<const LevelData>(level);
        build.entries.push_back({level.name, [data, league, developer](Scene& scene) {
                                     AssembleLevel(*data, *league, scene, developer);
                                 }});
    }
    return build;
}

}  // namespace swish
