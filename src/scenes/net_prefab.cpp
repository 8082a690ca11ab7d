#include "scenes/net_prefab.h"

#include <cmath>

#include "hoop/net_animator.h"
#include "platform/math/mathf.h"
#include "platform/math/quaternion.h"
#include "platform/physics/box_collider.h"
#include "platform/render/animator.h"
#include "platform/render/material.h"
#include "platform/render/skinned_mesh_renderer.h"
#include "scenes/art/art_library.h"
#include "scenes/hoop_geometry.h"
#include "vocabulary/animator_parameters.h"
#include "vocabulary/object_names.h"

namespace swish {

namespace {

// The swing: the ball drags the net down and narrows it like a sock, then it
// whips side to side and settles. s runs 0 → 1 over the swing; every offset is
// zero at both ends, so the net starts and ends in its rest pose.
void ShapeNet(const Mesh& rest, Mesh& out, float s) {
    if (out.vertexCount() != rest.vertexCount()) return;
    const float height = HoopGeometry::kNetDepth;
    const float pull = std::sin(Mathf::PI * s);                           // 0 → 1 → 0
    const float whip = std::sin(4.0f * Mathf::PI * s) * (1.0f - s);       // two fading sways
    const bool weighted = rest.weights.size() == rest.vertices.size();
    for (size_t i = 0; i < rest.vertices.size(); ++i) {
        const Vector3& p = rest.vertices[i];
        // How freely this point swings: 0 at the ring, 1 at the bottom.
        const float w = weighted ? rest.weights[i] : Mathf::Clamp01(-p.y / height);
        const float stretch = 1.0f + 0.3f * pull;               // the net lengthens by up to 30 %
        const float pinch = 1.0f - 0.25f * w * pull;            // and its lower end narrows by up to 25 %
        const float sway = 0.07f * w * w * whip;                // units, along the hoop's depth
        out.vertices[i] = Vector3{p.x * pinch, p.y * stretch, p.z * pinch + sway};
    }
}

// Worked out when the net is next drawn (or looked at), not on every frame of the swing.
void DeformNet(SkinnedMeshRenderer& skin, float s) {
    skin.Reshape([s](const Mesh& rest, Mesh& out) { ShapeNet(rest, out, s); });
}

}  // namespace

std::shared_ptr<Material> MakeNetMaterial(float alpha) {
    auto material = Material::Create(Color{1.0f, 1.0f, 1.0f, alpha});
    material->doubleSided = true;  // an open net shows its inside through the mesh
    material->transparent = alpha < 1.0f;
    return material;
}

GameObject* BuildNetTemplate() {
    const ArtLibrary& art = ArtLibrary::Get();
    GameObject* net = GameObject::CreateTemplate(vocabulary::NetTemplate);

    // What a scored ball passes through: inside the ring's reach and under it,
    // so a ball rolling off the rim's outside does not swing the net.
    auto* trigger = net->AddComponent<BoxCollider>();
    trigger->isTrigger = true;
    trigger->center = {0.0f, -0.4f, 0.0f};
    trigger->size = {0.8f, 0.3f, 0.8f};

    GameObject* cylinder = GameObject::Create(vocabulary::NetCylinder, net->transform());
    cylinder->AddComponent<SkinnedMeshRenderer>(art.net, MakeNetMaterial());

    auto* animator = net->AddComponent<Animator>();
    animator->AddBoolClip(vocabulary::NetSwingBool, kNetSwingSeconds, [](float t, GameObject& root) {
        Transform* c = root.transform()->Find(vocabulary::NetCylinder);
        if (!c) return;
        if (auto* skin = c->gameObject()->GetComponent<SkinnedMeshRenderer>())
            DeformNet(*skin, Mathf::Clamp01(t / kNetSwingSeconds));
    });
    net->AddComponent<NetAnimator>();
    return net;
}

void AddBendClip(GameObject& hoopPivot) {
    Animator* animator = hoopPivot.GetComponent<Animator>();
    if (!animator) animator = hoopPivot.AddComponent<Animator>();
    // The rest pose, by value: clips never hold pointers into what they animate.
    const Vector3 restPosition = hoopPivot.transform()->localPosition();
    const Quaternion restRotation = hoopPivot.transform()->localRotation();
    // The nod turns about the top of the pole, in the pivot's own space.
    const Vector3 hinge{0.0f, HoopGeometry::kArmCentre.y, 0.0f};
    animator->AddTriggerClip(vocabulary::BendTrigger, kBendSeconds, [=](float t, GameObject& root) {
        constexpr float kPeakDegrees = 3.5f;  // first dip of the ring
        constexpr float kWobblesPerSecond = 5.0f;
        constexpr float kDamping = 6.0f;  // 1/s
        float angle = kPeakDegrees * std::sin(2.0f * Mathf::PI * kWobblesPerSecond * t) * std::exp(-kDamping * t);
        if (t >= kBendSeconds) angle = 0.0f;  // ends exactly at rest
        // A positive turn about x dips the ring (local +z) down.
        const Quaternion nod = Quaternion::Euler(angle, 0.0f, 0.0f);
        Transform* pivot = root.transform();
        pivot->SetLocalRotation(restRotation * nod);
        pivot->SetLocalPosition(restPosition + restRotation * (hinge - nod * hinge));
    });
}

}  // namespace swish
