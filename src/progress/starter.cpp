#include "progress/starter.h"

#include <string_view>

#include "platform/render/material.h"
#include "platform/render/sprite.h"
#include "platform/scene/scene_manager.h"
#include "platform/services/publisher_services.h"
#include "platform/store/prefs.h"
#include "platform/ui/toggle.h"
#include "progress/keys.h"

namespace swish {

void Starter::Start() {
    // 1. The services start with their host (not in the developer boot: the
    //    menu's toggle does it by hand).
    if (!isDeveloper && Kesto_Manager) Kesto_Manager->SetActive(true);

    // 2. Fill in what a first launch (or an older save) lacks; never overwrite.
    for (const KeyDefault& d : keys::kBootDefaults) {
        if (Prefs::HasKey(d.key)) continue;
        WriteDefault(d);
        if (std::string_view(d.key) == keys::UnlockBall) ShowFirstSkin();
    }

    // 3. The level to open.
    level = Prefs::GetInt(keys::Level);

    // 4. The developer boot waits for its menu.
    if (isDeveloper) {
        if (Menu) Menu->SetActive(true);
        return;
    }

    // 5.
    KestoSettings();
}

namespace {
// A stored "Level" that names no level of this build (an older build with more
// levels, a hand-edited save) opens the first level; the stored value stays
// until the game itself writes a new one.
int PlayableLevel(int stored) { return stored >= 1 && stored < Scenes::sceneCount() ? stored : 1; }
}  // namespace

void Starter::KestoSettings() {
    // The services were started a moment ago; without them (a build that
    // installs none) nobody is in the sample and the unlock screen is shown.
    const bool inSample = PublisherServices::current().IsInSample(keys::kRankingTest);
    Prefs::SetInt(keys::Test, inSample ? keys::kTestRanking : keys::kTestUnlock);
    Scenes::LoadScene(PlayableLevel(level));
}

void Starter::TestAB(int test) {
    Prefs::SetInt(keys::Test, test);
    Scenes::LoadScene(PlayableLevel(level));
}

void Starter::ResetConfig() {
    for (const KeyDefault& d : keys::kBootDefaults) WriteDefault(d);
    ShowFirstSkin();
    level = 1;
}

void Starter::Open_Kesto(Toggle* toggle) {
    if (Kesto_Manager) Kesto_Manager->SetActive(true);
    if (toggle) toggle->interactable = false;
}

void Starter::ShowFirstSkin() {
    if (BallMaterial && BallFirstSprite) BallMaterial->mainTexture = BallFirstSprite->texture;
}

}  // namespace swish
