/*
 * Settles currentLevel from the store, seeding the key with 1 when it is missing, then schedules
 * the load.
 */
#include "progress/level_loader.h"

#include "platform/scene/scene_manager.h"
#include "platform/store/prefs.h"
#include "progress/keys.h"

namespace swish {

void LevelLoader::Start() {
    if (Prefs::HasKey(keys::LoaderLevel))
        currentLevel = Prefs::GetInt(keys::LoaderLevel);
    else
        Prefs::SetInt(keys::LoaderLevel, 1);
    // Load_Scene reads currentLevel when the delay ends, so a change made meanwhile counts.
    Invoke([this] { Load_Scene(); }, kLoadDelay);
}

void LevelLoader::Load_Scene() { Scenes::LoadScene(currentLevel); }

}  // namespace swish
