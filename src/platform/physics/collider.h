#pragma once
// The base of every shape physics knows: box, sphere, capsule, triangle mesh, ring.
//
// A collider belongs to the nearest Rigidbody up its object's hierarchy (its own
// object first). Under a dynamic body it is part of that body's shape; under a
// kinematic body it follows its transform and pushes; with no Rigidbody at all it
// is static. The transform's lossy scale applies to the shape.
//
// A trigger (isTrigger) never pushes anything: it only reports OnTriggerEnter when
// something starts to overlap it. Two triggers do not report each other, and a
// static trigger reports only things that move (a Rigidbody's colliders).
// Colliders that physics does not move (static, or under kinematic bodies) meet
// only when one is a trigger and one moves, and never when one's body hangs
// under the other's: the parts of one prefab (a hoop's checkpoints and its own
// rim) do not report each other.
//
// Settings are plain fields; physics picks up changes at its next step.

#include <cstdint>

#include "platform/scene/component.h"

namespace swish {

class Rigidbody;

enum class ColliderKind { Box, Sphere, Capsule, Mesh, Ring };

class Collider : public Component {
public:
    bool isTrigger = false;
    // How the surface answers a hit: bounciness 0 (dead) to 1 (keeps its speed);
    // two surfaces bounce with the product of their values. Friction as Bullet's
    // coefficient. Read when the collider (or its body) joins the world.
    float bounciness = 0.0f;
    float friction = 0.5f;
    // How hard the surface holds back a ball rolling over it (units: how far
    // ahead of the contact the resistance acts, as Bullet reads it). A pair rolls
    // against each one's value times the other's friction. A court's boards stop
    // a rolling ball in a few seconds; zero rolls on for ever.
    float rollingFriction = 0.0f;
    // A disabled collider (or one on an inactive object) is out of the world.
    bool enabled = true;

    virtual ColliderKind kind() const = 0;
    // The nearest Rigidbody up the hierarchy (this object first), or nullptr when static.
    // Looked up again only after the hierarchy or a component list has changed.
    Rigidbody* attachedRigidbody() const;

protected:
    Collider() = default;
    // Settings only: the copy joins the world on its own and looks up its own body.
    Collider(const Collider& other)
        : Component(other), isTrigger(other.isTrigger), bounciness(other.bounciness), friction(other.friction),
          rollingFriction(other.rollingFriction), enabled(other.enabled) {}
    void OnAttached() override;
    void OnDetached() override;

private:
    mutable Rigidbody* body_ = nullptr;
    mutable std::uint64_t bodyLookedUpAt_ = 0;
    mutable bool bodyKnown_ = false;
};

}  // namespace swish
