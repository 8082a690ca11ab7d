#include "scenes/world_prefab.h"

#include "hud/camera_resolution_settings.h"
#include "platform/physics/box_collider.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_settings.h"
#include "scenes/art/art_library.h"

namespace swish {

Camera* BuildCamera(const CameraData& data) {
    GameObject* go = GameObject::Create("Main Camera");
    go->tag = "MainCamera";
    go->transform()->SetPosition(data.position);
    go->transform()->SetEulerAngles(data.euler);
    auto* camera = go->AddComponent<Camera>();
    camera->fieldOfView = data.fieldOfView;
    camera->nearClipPlane = 0.3f;
    camera->farClipPlane = 200.0f;
    camera->backgroundColor = Color::FromHex(0x8FD3FF);
    camera->backgroundTexture = ArtLibrary::Get().sky;
    // The level's camera is framed for 9:16 to 9:19 screens (HD); the taller FHD
    // phones see less to the sides, so there the camera steps back along its view
    // to keep both hoops and the final hoop in the frame.
    auto* presets = go->AddComponent<CameraResolutionSettings>();
    const Vector3 back = go->transform()->forward() * -1.0f;
    presets->HDPosition = data.position;
    presets->HDRotation = data.euler;
    presets->FHDPosition = data.position + back * 1.6f;
    presets->FHDRotation = data.euler;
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
    GameObject* floor = GameObject::Create("Floor");
    floor->tag = "Floor";
    auto material = Material::Create(Color::white(), art.courtFloor);
    material->mainTextureScale = {10, 10};
    floor->AddComponent<MeshRenderer>(art.floor, material);
    // A thick slab whose top face is the floor, so no ball tunnels through it.
    auto* slab = floor->AddComponent<BoxCollider>();
    slab->center = {0, -1.0f, 10.0f};
    slab->size = {80.0f, 2.0f, 80.0f};
    slab->bounciness = 0.75f;  // a sprung court floor: a dropped ball bounces a few times
    return floor;
}

GameObject* BuildDeathArea() {
    // Five walls of trigger around the court, well out of sight: a ball that
    // flies off anywhere meets one and is taken away.
    GameObject* area = GameObject::Create("Death Area");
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
