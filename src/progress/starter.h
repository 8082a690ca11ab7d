#pragma once
// src/progress/starter.h: the boot. Runs once per launch in the boot scene:
// starts the publisher services, fills in every missing saved key with its
// starting value, records which results screen this player gets, and opens
// the saved level. The developer boot shows a menu instead of loading.

#include <memory>

#include "platform/scene/behaviour.h"
#include "platform/scene/game_object.h"

namespace swish {

class Material;
class Sprite;
class Toggle;

class Starter : public Behaviour {
public:
    // ----- Scene settings -----
    bool isDeveloper = false;                  // developer boot: no services, the menu, no load of its own
    std::shared_ptr<Material> BallMaterial;    // the player's ball (shared)
    std::shared_ptr<Sprite> BallFirstSprite;   // the first ball skin
    Ref<GameObject> Kesto_Manager;             // the publisher services' host, inactive until the boot
    Ref<GameObject> Menu;                      // the developer menu, hidden until the developer boot
    int level = 1;                             // build index the boot will open

    // Asks the services whether this player is in the "Ranking" sample, stores
    // the answer under "Test" and opens scene `level`.
    void KestoSettings();
    // Developer menu: stores `test` under "Test" and opens scene `level`.
    void TestAB(int test);
    // Developer menu: writes every starting value again ("Test" stays).
    void ResetConfig();
    // Developer menu: starts the services by hand; the toggle cannot be used twice.
    void Open_Kesto(Toggle* toggle);

    void VisitRefs(RefVisitor& v) override { v(Kesto_Manager, Menu); }

protected:
    void Start() override;

private:
    void ShowFirstSkin();
};

}  // namespace swish
