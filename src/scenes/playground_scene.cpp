/*
 * Builds a court from constants instead of a level file: camera, light and floor, one player-style
 * hoop, a ball, a preview line and a caption. The function only assembles objects; dragging,
 * bringing the ball back and previewing the path are left to the components it attaches.
 */
#include "scenes/playground_scene.h"

#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "platform/render/line_renderer.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "scenes/art/art_library.h"
#include "scenes/ball_prefab.h"
#include "scenes/hoop_prefab.h"
#include "scenes/ui_kit.h"
#include "scenes/world_prefab.h"
#include "throwing/ball_return.h"
#include "throwing/drag_and_shoot.h"
#include "throwing/trajectory.h"
#include "vocabulary/object_names.h"

namespace swish {

void BuildPlaygroundScene(Scene&) {
    const ArtLibrary& art = ArtLibrary::Get();
    // Pitched 24 degrees down from a height of 9, the middle of the view meets the floor about
    // 20.2 units ahead, near z = 13.7, a little behind the hoop.
    BuildCamera({Vector3{0, 9.0f, -6.5f}, Vector3{24, 0, 0}, 60.0f});
    BuildLight();
    BuildFloor();
    GameObject* hoop = BuildHoop(PlayerHoopStyle());
    hoop->transform()->SetPosition({0, 0, 11});
    // The half turn points the hoop's local +z, the side its ring is on, back towards the ball at
    // z = 0.
    hoop->transform()->SetEulerAngles({0, 180, 0});

    // The ball waits in the air until it is dragged and let go.
    GameObject* ball = GameObject::Create(vocabulary::Ball);
    ball->transform()->SetPosition({0, 2.2f, 0});
    auto* body = ball->AddComponent<Rigidbody>();
    body->mass = kBallMass;
    body->isKinematic = true;
    auto* sphere = ball->AddComponent<SphereCollider>();
    sphere->radius = kBallRadius;
    sphere->bounciness = 0.85f;
    GameObject* skin = GameObject::Create(vocabulary::BallSkin, ball->transform());
    // Only the child is scaled, so the mesh follows kBallRadius while the collider on the parent,
    // already given that radius, is not scaled a second time.
    skin->transform()->SetLocalScale(Vector3::one() * kBallRadius);
    skin->AddComponent<MeshRenderer>(art.ball, MakeBallMaterial());
    ball->AddComponent<DragAndShoot>();
    ball->AddComponent<BallReturn>();  // and back for the next shot

    GameObject* preview = GameObject::Create("Trajectory");
    auto* line = preview->AddComponent<LineRenderer>();
    line->startWidth = 0.08f;
    line->endWidth = 0.02f;
    line->startColor = Color{1, 1, 1, 0.9f};
    line->endColor = Color{1, 1, 1, 0.2f};
    preview->AddComponent<Trajectory>()->lineRenderer = line;

    GameObject* canvas = GameObject::Create<RectTransform>("Canvas");
    canvas->AddComponent<Canvas>();
    RectTransform* caption = UiKit::Element("Caption", canvas->transform(), UiKit::kTop, {0, -120, 0}, {1000, 120});
    UiKit::Label(*caption->gameObject(), "Playground: drag the ball back and let go", 48, Color::white(),
                 TextAnchor::MiddleCenter, 4.0f);
}

}  // namespace swish
