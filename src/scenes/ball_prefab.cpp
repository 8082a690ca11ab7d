/*
 * Assembles a ball as a template object: the rigid body and sphere collider sit on the root, the
 * skinned mesh hangs two levels below, and a bare child is left for the fire trail.
 */
#include "scenes/ball_prefab.h"

#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "scenes/art/art_library.h"
#include "vocabulary/object_names.h"

namespace swish {

std::shared_ptr<Material> MakeBallMaterial() {
    auto material = Material::Create(Color::white(), ArtLibrary::Get().ballSkins.front());
    // Repeats the skin three times along each texture axis.
    material->mainTextureScale = {3, 3};
    return material;
}

GameObject* BuildBallTemplate(const std::string& name, std::shared_ptr<Material> skin) {
    const ArtLibrary& art = ArtLibrary::Get();
    GameObject* ball = GameObject::CreateTemplate(name);
    auto* body = ball->AddComponent<Rigidbody>();
    body->mass = kBallMass;
    body->angularDrag = 0.2f;
    auto* sphere = ball->AddComponent<SphereCollider>();
    sphere->radius = kBallRadius;
    sphere->bounciness = 0.85f;  // a well-pumped ball
    sphere->friction = 0.6f;

    GameObject* meshes = GameObject::Create(vocabulary::BallMeshes, ball->transform());
    GameObject* base = GameObject::Create(vocabulary::BallSkin, meshes->transform());
    // Only the mesh is scaled, by the constant that also sets the collider's radius, so changing
    // kBallRadius resizes looks and physics together.
    base->transform()->SetLocalScale(Vector3::one() * kBallRadius);
    base->AddComponent<MeshRenderer>(art.ball, std::move(skin));
    GameObject::Create(vocabulary::FireTrail, ball->transform());
    return ball;
}

}  // namespace swish
