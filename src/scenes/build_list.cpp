#include "scenes/build_list.h"

#include "platform/scene/game_object.h"

namespace swish {

std::vector<SceneEntry> MakeBuildList(const std::string& assetsDir) {
    (void)assetsDir;
    return {{"Demo", [](Scene&) { GameObject::Create("Demo"); }}};
}

}  // namespace swish
