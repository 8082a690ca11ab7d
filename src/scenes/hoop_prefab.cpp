/*
 * Assembles a hoop as a tree of game objects from the measurements in HoopGeometry and a
 * HoopStyle, which supplies the name, check names, click layer and colours. The three style
 * functions differ only in data, so the sides share one shape and one set of colliders. BuildHoop
 * hangs what bends under a pivot and the stand, click boxes, aim points and checkpoints directly
 * under the root.
 */
#include "scenes/hoop_prefab.h"

#include "platform/physics/box_collider.h"
#include "platform/physics/ring_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "scenes/art/art_library.h"
#include "scenes/hoop_geometry.h"
#include "throwing/ring_click_area.h"
#include "vocabulary/layers.h"
#include "vocabulary/object_names.h"
#include "vocabulary/tags.h"

namespace swish {

using namespace HoopGeometry;

// The values are positional and must follow the field order of HoopStyle; botPattern is left out
// here and so stays false.
HoopStyle PlayerHoopStyle() {
    return {vocabulary::PlayerHoop, vocabulary::PlayerBasketChecks, vocabulary::kPlayerHoopClickLayer,
            Color::FromHex(0xFF6A13), Color::FromHex(0x27406B)};
}

HoopStyle BotHoopStyle() {
    // A deeper green than the player's bright orange, so the two differ in lightness too.
    return {vocabulary::BotHoop, vocabulary::BotBasketChecks, vocabulary::kBotHoopClickLayer, palette::kBotGreen,
            Color::FromHex(0x1E4A30), true};
}

HoopStyle FinalHoopStyle() {
    return {vocabulary::FinalHoop, vocabulary::FinalBasketChecks, vocabulary::kFinalHoopClickLayer,
            Color::FromHex(0xB8B8C8), Color::FromHex(0x4A4A5E)};
}

namespace {

// The position is relative to the parent, and leaving it out puts the object at the parent's
// origin.
GameObject* Drawn(const std::string& name, Transform* parent, std::shared_ptr<Mesh> mesh,
                  std::shared_ptr<Material> material, Vector3 localPosition = {}) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform()->SetLocalPosition(localPosition);
    go->AddComponent<MeshRenderer>(std::move(mesh), std::move(material));
    return go;
}

// The object itself is moved to the centre and the collider's own centre is left alone, so the
// transform's position is also the middle of the box. As a trigger it reports contact without
// deflecting a ball.
GameObject* Trigger(const std::string& name, Transform* parent, Vector3 centre, Vector3 size) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform()->SetLocalPosition(centre);
    auto* box = go->AddComponent<BoxCollider>();
    box->size = size;
    box->isTrigger = true;
    return go;
}

}  // namespace

GameObject* BuildHoop(const HoopStyle& style) {
    const ArtLibrary& art = ArtLibrary::Get();
    GameObject* hoop = GameObject::Create(style.name);
    auto* body = hoop->AddComponent<Rigidbody>();
    // While kinematic, the body is not moved by forces or collisions, so a ball striking the rim
    // cannot push the hoop.
    body->isKinematic = true;
    body->useGravity = false;
    body->mass = 1.0f;
    Transform* root = hoop->transform();

    // The rim and the board.
    GameObject* pivot = GameObject::Create(vocabulary::HoopPivot, root);
    // Each hoop gets a material of its own, so a change to one rim's colour or glow leaves the
    // other hoops alone.
    auto rimMaterial = style.botPattern ? Material::Create(style.rim, art.rimBands) : Material::Create(style.rim);
    rimMaterial->emission = style.rim * 0.15f;
    // Pivot and model both stay at the root's origin, which is why root-space measurements can be
    // used unchanged for the colliders and drawn parts below. An offset on either would shift rim
    // and board away from the checkpoints and click boxes.
    GameObject* model = Drawn(vocabulary::HoopModel, pivot->transform(), art.rim, rimMaterial);
    model->tag = vocabulary::HoopTag;
    auto* modelBody = model->AddComponent<Rigidbody>();
    modelBody->isKinematic = true;
    modelBody->useGravity = false;
    auto* board = model->AddComponent<BoxCollider>();
    board->center = kBoardCentre;
    board->size = kBoardSize;
    board->bounciness = 0.5f;
    auto* rim = model->AddComponent<RingCollider>();
    rim->center = kRimCentre;
    rim->radius = kRimRadius;
    rim->tube = kRimTube;
    rim->segments = kRimSegments;
    rim->bounciness = 0.55f;
    Drawn("Board", model->transform(), art.board,
          Material::Create(Color::white(), style.botPattern ? art.botBackboard : art.backboard), kBoardCentre);
    // The arm has its own material in the stand's colour, whereas pole and base share one, so
    // altering that shared material does not reach the arm.
    Drawn("Arm", model->transform(), art.arm, Material::Create(style.stand), kArmCentre);

    // The stand.
    auto standMaterial = Material::Create(style.stand);
    // Half the height lifts a mesh centred on its origin onto the floor: the 5.7 pole sits at 2.85
    // and spans 0 to 5.7.
    Drawn(vocabulary::HoopPole, root, art.pole, standMaterial, {0, kPoleHeight * 0.5f, 0});
    Drawn(vocabulary::HoopBase, root, art.base, standMaterial, {0, kBaseSize.y * 0.5f, 0});

    // Aiming: two click colliders on the hoop's click layer, the ring-and-net
    // area first (it is the one a ray meets first wherever both lie under a pixel).
    GameObject* ringClick = Trigger(vocabulary::ClickTrigger, root, kRingClickCentre, kRingClickSize);
    // This equals the top of the click box: the box is 1.2 high and centred at 4.38, so it ends at
    // 4.98, the rim's height.
    ringClick->AddComponent<RingClickArea>()->planeHeight = kRimCentre.y;
    GameObject* boardClick = Trigger(vocabulary::ClickTrigger, root, kBoardClickCentre, kBoardClickSize);
    for (GameObject* click : {ringClick, boardClick}) {
        click->SetLayer(style.clickLayer);
        click->tag = style.name;
    }
    // The tap hints find this point by name directly under the hoop, so renaming or reparenting it
    // breaks their lookup.
    GameObject::Create(vocabulary::HoopAimPoint, root)->transform()->SetLocalPosition(kAimPoint);
    GameObject::Create(vocabulary::HoopHelperPoint, root)->transform()->SetLocalPosition(kHelperPoint);

    // Judging: three checkpoints through the ring, the third beside the flash panel.
    for (int i = 0; i < 3; ++i)
        Trigger(style.checks[i], root, {kRimCentre.x, kCheckHeights[i], kRimCentre.z}, kCheckSize);
    // Zero alpha keeps the panel unseen at first, and a material per hoop lets one flash without
    // the others.
    auto flash = Material::Create(Color{1, 1, 1, 0});
    flash->transparent = true;
    flash->lit = false;
    flash->blend = BlendMode::Additive;
    // The panel's quad faces its own −z; turned about, it faces the ring side of the board.
    GameObject* panel = Drawn(vocabulary::HoopColorPanel, root, art.colorPanel, flash,
                              {kBoardCentre.x, kBoardCentre.y, kBoardCentre.z + kBoardSize.z * 0.5f + 0.01f});
    panel->transform()->SetLocalEulerAngles({0, 180, 0});
    return hoop;
}

}  // namespace swish
