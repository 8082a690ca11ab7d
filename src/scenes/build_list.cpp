#include "scenes/build_list.h"

#include <memory>

#include "platform/scene/game_object.h"
#include "scenes/level_assembler.h"
#if __has_include("scenes/boot_scene.h")
#include "scenes/boot_scene.h"
#define SWISH_HAVE_BOOT_SCENE 1
#endif

namespace swish {

GameBuild LoadGameBuild(const std::string& assetsDir, bool developer) {
    GameBuild build;
    const BuildFile file = LoadBuildFile(assetsDir + "/levels/build.json");
    for (const std::string& path : file.levelFiles) build.levels.push_back(LoadLevelFile(path));

#ifdef SWISH_HAVE_BOOT_SCENE
    build.entries.push_back({"Boot", [developer](Scene& scene) { BuildBootScene(scene, developer); }});
#else
    build.entries.push_back({"Boot", [](Scene&) { GameObject::Create("Boot"); }});
#endif
    for (const LevelData& level : build.levels) {
        auto data = std::make_shared<const LevelData>(level);
        build.entries.push_back({level.name, [data, developer](Scene& scene) {
                                     AssembleLevel(*data, scene, developer);
                                 }});
    }
    return build;
}

}  // namespace swish
