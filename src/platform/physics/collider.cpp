/*
 * Enters a collider in its scene's physics world, removes it on detach, and caches its body
 * lookup.
 */
#include "platform/physics/collider.h"

#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"

namespace swish {

Rigidbody* Collider::attachedRigidbody() const {
    const GameObject* go = gameObject();
    if (!go) return nullptr;
    const std::uint64_t now = GameObject::structureVersion();
    // A null body is cached too, hence the separate flag: static colliders search again only after
    // the version changes.
    if (!bodyKnown_ || bodyLookedUpAt_ != now) {
        body_ = go->GetComponentInParent<Rigidbody>();
        bodyLookedUpAt_ = now;
        bodyKnown_ = true;
    }
    return body_;
}

void Collider::OnAttached() { scene()->GetSystem<PhysicsWorld>().Add(this); }

void Collider::OnDetached() {
    if (auto* world = scene()->FindSystem<PhysicsWorld>()) world->Remove(this);
}

}  // namespace swish
