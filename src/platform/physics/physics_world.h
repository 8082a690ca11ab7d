#pragma once
// The physics of one scene, on Bullet: made on first use by the scene's first
// Rigidbody or collider, stepped by the frame loop (see physics.h for the rules).
//
// Game code uses Rigidbody, the colliders and Physics; this class is the engine
// side. Before each step it brings Bullet in line with the scene (objects that
// came, went, changed shape, were moved by hand); after it, it writes dynamic
// poses back and delivers the step's new contacts.
//
// Deterministic: a fixed step, no clock, no randomness, everything visited in the
// order it joined the world, so the same inputs give bit-identical motion.

#include <memory>

#include "platform/math/ray.h"
#include "platform/physics/raycast_hit.h"
#include "platform/scene/scene.h"

namespace swish {

class Collider;
class Rigidbody;

class PhysicsWorld : public SceneSystem {
public:
    explicit PhysicsWorld(Scene& scene);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // One step of dt seconds; delivers its trigger and collision events before returning.
    void Step(float dt) override;
    // Takes removed, disabled and deactivated parts out of the world.
    void EndOfFrame() override;

    // See Physics::Raycast.
    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask, bool hitTriggers);

    // Registry, kept by the components' attach and detach hooks.
    void Add(Rigidbody* body);
    void Remove(Rigidbody* body);
    void Add(Collider* collider);
    void Remove(Collider* collider);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace swish
