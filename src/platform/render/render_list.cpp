/*
 * Turns a scene into two lists of draw items, opaque and transparent. Build fills in the camera
 * view and lighting first, then has each visible drawable collect itself by calling back into
 * AddMesh or the geometry calls, and sorts the transparent items last. The view must be set before
 * collecting, because item depths are measured with it. Geometry items share one vertex array, and
 * pending_ holds the item being built between BeginGeometry and EndGeometry, so only one can be
 * open at a time.
 */
#include "platform/render/render_list.h"

#include <algorithm>

#include "platform/render/camera.h"
#include "platform/render/drawable.h"
#include "platform/render/light.h"
#include "platform/render/render_registry.h"
#include "platform/render/render_settings.h"
#include "platform/scene/scene.h"
#include "platform/scene/transform.h"

namespace swish {

void RenderList::Clear() {
    hasCamera = false;
    view = RenderView();
    lighting = RenderLighting();
    opaque.clear();
    transparent.clear();
    vertices.clear();
    // Drops an item left half built, since its vertices have just been cleared.
    building_ = false;
}

void RenderList::Build(Scene& scene, int width, int height) {
    Clear();
    const Camera* camera = Camera::MainOf(scene);
    if (!camera) return;
    hasCamera = true;

    // At least one pixel each way, so a zero-height screen can't make the aspect ratio divide by
    // zero.
    view.width = std::max(width, 1);
    view.height = std::max(height, 1);
    view.projection = camera->projectionMatrix(float(view.width) / float(view.height));
    view.view = camera->worldToCameraMatrix();
    view.viewProjection = view.projection * view.view;
    const Transform* eye = camera->transform();
    view.position = eye->position();
    view.forward = eye->forward();
    view.right = eye->right();
    view.up = eye->up();
    view.background = camera->backgroundColor;
    view.backgroundTexture = camera->backgroundTexture;

    if (const RenderSettings* settings = scene.FindSystem<RenderSettings>()) {
        lighting.ambient = settings->ambientLight;
        lighting.fog = settings->fog;
        lighting.fogColor = settings->fogColor;
        lighting.fogStart = settings->fogStart;
        // Keeps the fog range wider than zero: a start and end both at 30 give an end of 30.001.
        lighting.fogEnd = std::max(settings->fogEnd, settings->fogStart + 1e-3f);
    } else {
        // Takes the default ambient from a temporary, so a scene without settings is lit like one
        // whose settings were left untouched.
        lighting.ambient = RenderSettings(scene).ambientLight;
    }

    RenderRegistry* registry = scene.FindSystem<RenderRegistry>();
    if (!registry) return;
    if (const Light* sun = registry->light()) {
        lighting.toLight = -sun->direction().normalized();
        lighting.light = sun->color * sun->intensity;
        lighting.light.a = 1.0f;
    }
    for (Drawable* d : registry->drawables())
        if (d->visible()) d->Collect(*this);

    // See-through things: by sorting order, then from far to near so nearer ones blend over farther.
    std::stable_sort(transparent.begin(), transparent.end(), [](const DrawItem& a, const DrawItem& b) {
        // Depths 5 and 12 in order 0 and depth 20 in order 1 come out as 12, 5, 20; ties keep
        // their collection order.
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
        return a.depth > b.depth;
    });
}

float RenderList::DepthOf(const Vector3& world) const { return view.view.MultiplyPoint3x4(world).z; }

void RenderList::AddMesh(const std::shared_ptr<Mesh>& mesh, const Matrix4x4& model, const Material& material,
                         int sortingOrder) {
    if (!mesh || mesh->triangles.empty()) return;
    DrawItem item;
    item.mesh = mesh;
    item.model = model;
    // Counts indices here but vertices for geometry items; both are three to a triangle, which
    // triangleCount relies on.
    item.count = int(mesh->triangles.size());
    item.texture = material.mainTexture;
    item.color = material.color;
    item.emission = material.emission;
    item.uvTransform = Vector4{material.mainTextureScale.x, material.mainTextureScale.y,
                               material.mainTextureOffset.x, material.mainTextureOffset.y};
    item.lit = material.lit;
    item.transparent = material.transparent;
    item.doubleSided = material.doubleSided;
    item.blend = material.blend;
    item.sortingOrder = sortingOrder;
    item.depth = DepthOf(model.MultiplyPoint3x4(mesh->bounds().center()));
    (item.transparent ? transparent : opaque).push_back(std::move(item));
}

void RenderList::BeginGeometry(std::shared_ptr<Texture> texture, BlendMode blend, bool isTransparent,
                               Vector3 centre, int sortingOrder) {
    // Starting again before EndGeometry discards the open item; its vertices stay, but no item
    // covers them.
    pending_ = DrawItem();
    pending_.texture = std::move(texture);
    pending_.blend = blend;
    pending_.transparent = isTransparent;
    pending_.doubleSided = true;
    pending_.first = int(vertices.size());
    pending_.sortingOrder = sortingOrder;
    pending_.depth = DepthOf(centre);
    building_ = true;
}

void RenderList::AddTriangle(const RenderVertex& a, const RenderVertex& b, const RenderVertex& c) {
    vertices.push_back(a);
    vertices.push_back(b);
    vertices.push_back(c);
}

void RenderList::AddQuad(const RenderVertex& a, const RenderVertex& b, const RenderVertex& c,
                         const RenderVertex& d) {
    AddTriangle(a, b, c);
    AddTriangle(a, c, d);
}

void RenderList::EndGeometry() {
    if (!building_) return;
    building_ = false;
    // One quad added after 12 vertices gives first 12 and count 6.
    pending_.count = int(vertices.size()) - pending_.first;
    if (pending_.count <= 0) return;
    (pending_.transparent ? transparent : opaque).push_back(std::move(pending_));
}

int RenderList::triangleCount() const {
    int n = 0;
    for (const auto* list : {&opaque, &transparent})
        for (const DrawItem& item : *list) n += item.count / 3;
    return n;
}

}  // namespace swish
