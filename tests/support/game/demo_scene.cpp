#include "support/game/demo_scene.h"

#include <cmath>
#include <memory>
#include <vector>

#include "platform/math/mathf.h"
#include "platform/render/animator.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/mesh_generators.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/render_settings.h"
#include "platform/render/skinned_mesh_renderer.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_image.h"
#include "scenes/art/palette.h"
#include "scenes/art/pictures.h"
#include "scenes/ui_kit.h"
#include "vocabulary/animator_parameters.h"
#include "vocabulary/object_names.h"
#include "vocabulary/tags.h"

namespace swish {

namespace {

using DemoScene::kBallRadius;
using DemoScene::kRoundSeconds;

// The court, in metres: the ball starts low in front of the camera, the rim
// hangs 3.05 m up, 6.5 m further on.
const Vector3 kThrowFrom{0.0f, 1.3f, -0.9f};
const Vector3 kRimCentre{0.0f, 3.05f, 5.3f};
constexpr float kRimRadius = 0.45f;
constexpr float kArcHeight = 1.7f;      // how far the throw rises above the straight line to the rim
constexpr float kFlightSeconds = 1.1f;  // from the hand to just above the rim
constexpr float kDropSeconds = 0.55f;   // through the net and down to the floor
constexpr float kSwingStart = kFlightSeconds + 0.12f;  // the ball reaches the net

const Color kStandColor = Color::FromHex(0x2F3F6B);

// Where the ball is `t` seconds into a round, and how far it has turned (degrees).
Vector3 BallPosition(float t) {
    const Vector3 aboveRim = kRimCentre + Vector3{0.0f, 0.3f, 0.0f};
    if (t < kFlightSeconds) {
        const float s = t / kFlightSeconds;
        return Vector3::Lerp(kThrowFrom, aboveRim, s) + Vector3{0.0f, kArcHeight * 4.0f * s * (1.0f - s), 0.0f};
    }
    const float fall = Mathf::Min(t - kFlightSeconds, kDropSeconds);
    // Falling freely from the speed it had over the rim, down to resting on the floor.
    const float y = aboveRim.y - 0.5f * 9.81f * fall * fall - 1.2f * fall;
    return Vector3{aboveRim.x, Mathf::Max(y, kBallRadius), aboveRim.z};
}

// The net's swing after a basket: the lower knots (weight near 1) sway forward
// and back and stretch down, dying away over about a second.
void SwingNet(SkinnedMeshRenderer& net, float t) {
    const Mesh* rest = net.restMesh();
    Mesh& mesh = net.deformed();
    if (!rest || rest->weights.size() != rest->vertices.size()) return;
    const float since = t - kSwingStart;
    const float strength = since > 0.0f ? std::exp(-since * 3.0f) : 0.0f;
    const float sway = 0.09f * strength * Mathf::Sin(since * 13.0f);
    const float stretch = 0.12f * strength * Mathf::Max(Mathf::Sin(since * 9.0f), 0.0f);
    for (size_t i = 0; i < rest->vertices.size(); ++i) {
        const float w = rest->weights[i];
        mesh.vertices[i] = rest->vertices[i] + Vector3{0.0f, -stretch * w, sway * w};
    }
    mesh.MarkChanged();
}

GameObject* Solid(const char* name, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material, Vector3 at,
                  Transform* parent = nullptr) {
    GameObject* o = GameObject::Create(name, parent);
    o->transform()->SetLocalPosition(at);
    o->AddComponent<MeshRenderer>(std::move(mesh), std::move(material));
    return o;
}

void BuildWorld(Scene& scene) {
    const Image sky = Pictures::Sky();
    GameObject* cam = GameObject::Create("Main Camera");
    cam->tag = Camera::kMainCameraTag;
    cam->transform()->SetPosition(Vector3{0.0f, 2.4f, -3.8f});
    cam->transform()->SetEulerAngles(Vector3{-3.0f, 0.0f, 0.0f});
    Camera* camera = cam->AddComponent<Camera>();
    camera->fieldOfView = 55.0f;
    camera->backgroundTexture = Texture::Create(sky);
    camera->backgroundColor = sky.GetPixel(0, sky.height() - 1);

    RenderSettings& settings = RenderSettings::Of(scene);
    settings.ambientLight = Color{0.62f, 0.62f, 0.68f, 1.0f};
    settings.fog = true;
    settings.fogColor = camera->backgroundColor;
    settings.fogStart = 18.0f;
    settings.fogEnd = 60.0f;

    GameObject* sun = GameObject::Create("Sun");
    sun->transform()->SetEulerAngles(Vector3{55.0f, -35.0f, 0.0f});
    Light* light = sun->AddComponent<Light>();
    light->color = Color::FromHex(0xFFF4E0);
    light->intensity = 0.5f;

    // A floor of planks wide enough that its edges are lost in the fog in any
    // window shape; the plank picture repeats every 3 m.
    constexpr float kFloorSize = 140.0f;
    auto planks = Texture::Create(Pictures::CourtFloor(), TextureWrap::Repeat);
    auto floorMaterial = Material::Create(Color::white(), planks);
    floorMaterial->mainTextureScale = Vector2{kFloorSize / 3.0f, kFloorSize / 3.0f};
    GameObject* floor =
        Solid(vocabulary::FloorTag, MeshGen::Plane(kFloorSize, kFloorSize), floorMaterial, Vector3{0.0f, 0.0f, 20.0f});
    floor->tag = vocabulary::FloorTag;
}

void BuildHoop() {
    GameObject* hoop = GameObject::Create(vocabulary::DemoHoop);
    Transform* h = hoop->transform();
    auto stand = Material::Create(kStandColor);
    const float boardZ = kRimCentre.z + kRimRadius + 0.12f;
    const float poleZ = boardZ + 0.7f;
    Solid("Pole", MeshGen::Cylinder(0.09f, 3.6f), stand, Vector3{0.0f, 1.8f, poleZ}, h);
    Solid("Pole Base", MeshGen::Box(Vector3{0.9f, 0.14f, 1.2f}), stand, Vector3{0.0f, 0.07f, poleZ}, h);
    Solid("Arm", MeshGen::Box(Vector3{0.14f, 0.14f, 0.7f}), stand, Vector3{0.0f, 3.35f, (boardZ + poleZ) * 0.5f}, h);

    auto board = Texture::Create(Pictures::Backboard());
    Solid("Backboard", MeshGen::Box(Vector3{1.8f, 1.08f, 0.06f}), Material::Create(Color::white(), board),
          Vector3{0.0f, kRimCentre.y + 0.42f, boardZ}, h);

    auto rim = Material::Create(palette::kRimOrange);
    rim->emission = palette::kRimOrange * 0.25f;  // glows a little: the rim is what the player aims at
    Solid("Rim", MeshGen::Torus(kRimRadius, 0.035f, 40, 10), rim, kRimCentre, h);

    GameObject* net = GameObject::Create("Net", h);
    net->transform()->SetLocalPosition(kRimCentre);
    auto* skin = net->AddComponent<SkinnedMeshRenderer>(MeshGen::Net(kRimRadius - 0.02f, 0.28f, 0.55f, 14, 5),
                                                       Material::Create(Color{0.97f, 0.97f, 1.0f, 1.0f}));
    (void)skin;
    auto* swing = net->AddComponent<Animator>();
    swing->AddBoolClip(vocabulary::DemoSwingBool, kRoundSeconds, [](float t, GameObject& root) {
        if (auto* s = root.GetComponent<SkinnedMeshRenderer>()) SwingNet(*s, t);
    });
    swing->SetBool(vocabulary::DemoSwingBool, true);

    // Confetti each time the ball drops through.
    GameObject* confetti = GameObject::Create("Confetti", h);
    confetti->transform()->SetLocalPosition(kRimCentre + Vector3{0.0f, 0.1f, 0.0f});
    auto* burst = confetti->AddComponent<ParticleSystem>();
    burst->duration = kRoundSeconds;
    burst->loop = true;
    burst->rateOverTime = 0.0f;
    burst->bursts = {{kSwingStart, 90}};
    burst->shape = ParticleShape::Cone;
    burst->angle = 40.0f;
    burst->radius = 0.3f;
    burst->startSpeed = ParticleRange(2.5f, 5.0f);
    burst->startLifetime = ParticleRange(1.0f, 1.6f);
    burst->startSize = ParticleRange(0.1f, 0.16f);
    burst->aspect = 0.55f;
    burst->startRotation = ParticleRange(0.0f, 360.0f);
    burst->rotationSpeed = ParticleRange(-540.0f, 540.0f);
    burst->gravityModifier = 0.55f;
    burst->drag = 1.2f;
    burst->startColors = {palette::kPink, palette::kYellow, palette::kTeal,
                          Color::FromHex(0x4D7CFE), Color::FromHex(0xB15CFF)};
    burst->colorOverLifetime = {{0.0f, Color::white()}, {0.75f, Color::white()}, {1.0f, Color{1, 1, 1, 0}}};
}

void BuildBall() {
    // The rig holds the ball, its fire trail and its shadow; one clip moves them all.
    GameObject* rig = GameObject::Create("Ball Rig");

    auto skin = Texture::Create(Pictures::BallSkin(0), TextureWrap::Repeat);
    GameObject* ball = Solid(vocabulary::Ball, MeshGen::UvSphere(kBallRadius, 32, 20),
                             Material::Create(Color::white(), skin), kThrowFrom, rig->transform());
    ball->tag = vocabulary::Ball;

    GameObject* trail = GameObject::Create("Fire Trail", ball->transform());
    auto* fire = trail->AddComponent<ParticleSystem>();
    fire->simulationSpace = ParticleSpace::World;
    fire->rateOverTime = 0.0f;
    fire->rateOverDistance = 16.0f;
    fire->shape = ParticleShape::Sphere;
    fire->radius = kBallRadius * 0.6f;
    fire->startSpeed = ParticleRange(0.1f, 0.5f);
    fire->startLifetime = ParticleRange(0.25f, 0.45f);
    fire->startSize = ParticleRange(0.3f, 0.42f);
    fire->texture = Texture::Create(Pictures::SoftDot());
    // Blended rather than added: added light turns white against a bright sky.
    fire->blend = BlendMode::Alpha;
    fire->startColors = {Color::white()};
    fire->sizeOverLifetime = {{0.0f, 1.0f}, {1.0f, 0.25f}};
    fire->colorOverLifetime = {{0.0f, Color{1.0f, 0.95f, 0.55f, 0.9f}},
                               {0.3f, Color{1.0f, 0.72f, 0.2f, 0.75f}},
                               {1.0f, Color{1.0f, 0.42f, 0.1f, 0.0f}}};

    GameObject* shadow = GameObject::Create(vocabulary::DemoBallShadow, rig->transform());
    shadow->transform()->SetEulerAngles(Vector3{90.0f, 0.0f, 0.0f});  // lying on the floor
    auto dot = Sprite::FromTexture(Texture::Create(Pictures::SoftDot()));
    auto* shade = shadow->AddComponent<SpriteRenderer>(dot, Color{0.1f, 0.08f, 0.2f, 0.45f});
    shade->size = Vector2{kBallRadius * 3.0f, kBallRadius * 3.0f};

    auto* animator = rig->AddComponent<Animator>();
    animator->AddBoolClip(vocabulary::DemoThrowBool, kRoundSeconds, [](float t, GameObject& root) {
        Transform* b = root.transform()->Find(vocabulary::Ball);
        Transform* s = root.transform()->Find(vocabulary::DemoBallShadow);
        if (!b || !s) return;
        const Vector3 p = BallPosition(t);
        b->SetLocalPosition(p);
        // Backspin while it flies, as a good shot has.
        b->SetLocalEulerAngles(Vector3{-540.0f * Mathf::Min(t, kFlightSeconds + kDropSeconds), 0.0f, 0.0f});
        s->SetLocalPosition(Vector3{p.x, 0.01f, p.z});
        // The shadow shrinks and fades as the ball rises.
        const float lift = Mathf::Clamp01((p.y - kBallRadius) / 4.0f);
        s->SetLocalScale(Vector3::one() * (1.0f - 0.5f * lift));
    });
    animator->SetBool(vocabulary::DemoThrowBool, true);
}

// A box centred on `position` from a point `anchor` of its parent.
RectTransform* Panel(const char* name, Transform* parent, Vector2 anchor, Vector3 position, Vector2 size) {
    return UiKit::Element(name, parent, {anchor, anchor}, Vector2{0.5f, 0.5f}, position, size);
}

// Outlined words filling their parent.
Text* Label(const char* name, Transform* parent, const char* words, int size, Color color) {
    RectTransform* rect = UiKit::Element(name, parent, UiKit::kStretch, Vector3{0.0f, 0.0f, 0.0f}, Vector2{0.0f, 0.0f});
    return UiKit::Label(*rect->gameObject(), words, size, color, TextAnchor::MiddleCenter, 6.0f);
}

void BuildInterface() {
    GameObject* canvasObject = GameObject::Create<RectTransform>("Canvas");
    canvasObject->AddComponent<Canvas>();
    Transform* canvas = canvasObject->transform();

    RectTransform* title = Panel("Title", canvas, Vector2{0.5f, 1.0f}, Vector3{0.0f, -190.0f, 0.0f},
                                 Vector2{1000.0f, 200.0f});
    Label("Title Text", title, "SWISHLINE", 150, Color::white());

    // The coin counter in the top-right corner: a coin and a number.
    RectTransform* coins = Panel("Coins", canvas, Vector2{1.0f, 1.0f}, Vector3{-170.0f, -60.0f, 0.0f},
                                 Vector2{300.0f, 90.0f});
    auto pill = Sprite::FromTexture(Texture::Create(Pictures::RoundedPanel(64, 28)));
    pill->border = Vector4{28.0f, 28.0f, 28.0f, 28.0f};
    auto* pillImage = coins->gameObject()->AddComponent<UiImage>();
    pillImage->sprite = pill;
    pillImage->type = UiImage::Type::Sliced;
    pillImage->color = Color{0.12f, 0.1f, 0.25f, 0.55f};
    RectTransform* coin = Panel("Coin", coins, Vector2{0.0f, 0.5f}, Vector3{50.0f, 0.0f, 0.0f}, Vector2{76.0f, 76.0f});
    coin->gameObject()->AddComponent<UiImage>()->sprite = Sprite::FromTexture(Texture::Create(Pictures::Coin()));
    RectTransform* count = Panel("Count", coins, Vector2{0.5f, 0.5f}, Vector3{40.0f, 0.0f, 0.0f},
                                 Vector2{200.0f, 90.0f});
    Label("Count Text", count, "1250", 56, Color::white())->outlineWidth = 4.0f;

    // The play button near the bottom.
    RectTransform* play = Panel("Play Button", canvas, Vector2{0.5f, 0.0f}, Vector3{0.0f, 260.0f, 0.0f},
                                Vector2{640.0f, 170.0f});
    auto* face = play->gameObject()->AddComponent<UiImage>();
    face->sprite = pill;
    face->type = UiImage::Type::Sliced;
    face->color = palette::kTangerine;
    play->gameObject()->AddComponent<Button>();
    Label("Play Text", play, "TAP TO PLAY", 76, Color::white());
}

}  // namespace

void BuildDemoScene(Scene& scene) {
    BuildWorld(scene);
    BuildHoop();
    BuildBall();
    BuildInterface();
}

}  // namespace swish
