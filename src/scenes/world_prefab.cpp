#include "scenes/world_prefab.h"

#include <algorithm>
#include <cmath>

#include "platform/math/mathf.h"

#include "hud/camera_resolution_settings.h"
#include "platform/physics/box_collider.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_settings.h"
#include "scenes/art/art_library.h"
#include "vocabulary/object_names.h"
#include "vocabulary/tags.h"

namespace swish {

namespace {

// The narrowest screens each preset is chosen for (width / height): HD goes up
// to 9:19 (720 × 1520, 1440 × 3040), FHD to 1080 × 2500.
constexpr float kNarrowestHD = 9.0f / 19.0f;
constexpr float kNarrowestFHD = 1080.0f / 2500.0f;
// The share of the half-view a framed point may reach, so it never touches the edge.
constexpr float kFrameFill = 0.94f;
constexpr float kWidestView = 100.0f;  // degrees

// The field of view (vertical, degrees) that shows every point inside a view
// of this aspect from where the camera stands, and never less than `fieldOfView`.
// Only the view widens: the camera keeps its place, so a ray through the
// screen point of anything still meets it exactly as before.
float FieldOfViewToFrame(const Transform& eye, float fieldOfView, float aspect, const std::vector<FramedPoint>& points) {
    float tanUp = std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad);
    for (const FramedPoint& p : points) {
        const Vector3 d = p.centre - eye.position();
        const float depth = Vector3::Dot(d, eye.forward());
        if (depth <= p.radius) continue;  // at or behind the camera: no view shows it
        const float side = std::fabs(Vector3::Dot(d, eye.right())) + p.radius;
        const float up = std::fabs(Vector3::Dot(d, eye.up())) + p.radius;
        tanUp = std::max({tanUp, side / (depth * aspect * kFrameFill), up / (depth * kFrameFill)});
    }
    return std::min(2.0f * std::atan(tanUp) * Mathf::Rad2Deg, kWidestView);
}

}  // namespace

Camera* BuildCamera(const CameraData& data, const std::vector<FramedPoint>& keepInFrame) {
    GameObject* go = GameObject::Create("Main Camera");
    go->tag = Camera::kMainCameraTag;
    go->transform()->SetPosition(data.position);
    go->transform()->SetEulerAngles(data.euler);
    auto* camera = go->AddComponent<Camera>();
    camera->fieldOfView = data.fieldOfView;
    camera->nearClipPlane = 0.3f;
    camera->farClipPlane = 200.0f;
    camera->backgroundColor = Color::FromHex(0x8FD3FF);
    camera->backgroundTexture = ArtLibrary::Get().sky;
    // Narrower screens see less to the sides: each preset widens the view as
    // far as its narrowest screen needs to keep the balls, the hoops and the
    // hints whole, from where the level puts the camera.
    auto* presets = go->AddComponent<CameraResolutionSettings>();
    const Transform& eye = *go->transform();
    presets->HDPosition = data.position;
    presets->HDRotation = data.euler;
    presets->HDFieldOfView = FieldOfViewToFrame(eye, data.fieldOfView, kNarrowestHD, keepInFrame);
    presets->FHDPosition = data.position;
    presets->FHDRotation = data.euler;
    presets->FHDFieldOfView = FieldOfViewToFrame(eye, data.fieldOfView, kNarrowestFHD, keepInFrame);
    return camera;
}

void BuildLight() {
    GameObject* go = GameObject::Create("Directional Light");
    // Low from the front-left, so the hoops' faces towards the player are lit.
    go->transform()->SetEulerAngles({50, 30, 0});
    auto* light = go->AddComponent<Light>();
    light->intensity = 0.55f;
    Scene& scene = *go->scene();
    RenderSettings::Of(scene).ambientLight = Color{0.62f, 0.62f, 0.68f, 1};
    RenderSettings::Of(scene).fog = true;
    RenderSettings::Of(scene).fogColor = Color::FromHex(0xBFE6FF);
    RenderSettings::Of(scene).fogStart = 35.0f;
    RenderSettings::Of(scene).fogEnd = 90.0f;
}

GameObject* BuildFloor() {
    const ArtLibrary& art = ArtLibrary::Get();
    GameObject* floor = GameObject::Create(vocabulary::FloorTag);
    floor->tag = vocabulary::FloorTag;
    auto material = Material::Create(Color::white(), art.courtFloor);
    material->mainTextureScale = {10, 10};
    floor->AddComponent<MeshRenderer>(art.floor, material);
    // A thick slab whose top face is the floor, so no ball tunnels through it.
    auto* slab = floor->AddComponent<BoxCollider>();
    slab->center = {0, -1.0f, 10.0f};
    slab->size = {80.0f, 2.0f, 80.0f};
    slab->bounciness = 0.75f;  // a sprung court floor: a dropped ball bounces a few times
    slab->rollingFriction = 0.1f;  // and a ball rolling on it comes to rest in a few seconds
    return floor;
}

GameObject* BuildDeathArea() {
    // Five walls of trigger around the court, well out of sight: a ball that
    // flies off anywhere meets one and is taken away.
    GameObject* area = GameObject::Create(vocabulary::DeathArea);
    struct Wall { Vector3 centre, size; };
    const Wall walls[] = {
        {{0, 10, 48}, {100, 40, 2}},    // far end
        {{0, 10, -20}, {100, 40, 2}},   // behind the camera
        {{-42, 10, 14}, {2, 40, 70}},   // left
        {{42, 10, 14}, {2, 40, 70}},    // right
        {{0, -6, 14}, {100, 2, 70}},    // under the floor, for anything that slips through
    };
    for (const Wall& w : walls) {
        auto* box = area->AddComponent<BoxCollider>();
        box->center = w.centre;
        box->size = w.size;
        box->isTrigger = true;
    }
    return area;
}

}  // namespace swish
