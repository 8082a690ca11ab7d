#pragma once
// What OnCollisionEnter tells a behaviour about the collider it just hit.

#include <vector>

#include "platform/math/vector3.h"
#include "platform/physics/collider.h"
#include "platform/physics/contact_point.h"

namespace swish {

class GameObject;

struct Collision {
    Collider* collider = nullptr;      // the other collider
    GameObject* gameObject = nullptr;  // the other collider's object
    ColliderKind kind = ColliderKind::Box;  // the other collider's kind
    std::vector<ContactPoint> contacts;
    // The other body's velocity minus this one's just before the step that brought
    // them together (units/s; static colliders count as still). Its length is the
    // speed of the impact.
    Vector3 relativeVelocity;
};

}  // namespace swish
