#include "platform/physics/collider.h"

#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"

namespace swish {

Rigidbody* Collider::attachedRigidbody() const {
    return gameObject() ? gameObject()->GetComponentInParent<Rigidbody>() : nullptr;
}

void Collider::OnAttached() { scene()->GetSystem<PhysicsWorld>().Add(this); }

void Collider::OnDetached() {
    if (auto* world = scene()->FindSystem<PhysicsWorld>()) world->Remove(this);
}

}  // namespace swish
