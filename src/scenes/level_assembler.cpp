#include "scenes/level_assembler.h"

#include "scenes/hoop_prefab.h"
#include "scenes/world_prefab.h"

namespace swish {

namespace {

void Place(Transform* t, const Placement& p) {
    t->SetPosition(p.position);
    t->SetEulerAngles(p.euler);
    t->SetLocalScale(Vector3::one() * p.scale);
}

}  // namespace

void AssembleLevel(const LevelData& level, Scene& scene, bool developer) {
    (void)scene;
    (void)developer;
    BuildCamera(level.camera);
    BuildLight();
    BuildFloor();
    BuildDeathArea();

    GameObject* playerHoop = BuildHoop(PlayerHoopStyle());
    Place(playerHoop->transform(), level.course.front());
    GameObject* finalHoop = BuildHoop(FinalHoopStyle());
    Place(finalHoop->transform(), level.finalHoop);
}

}  // namespace swish
