#pragma once
// The closest thing a ray cast met.

#include "platform/math/vector3.h"
#include "platform/physics/collider.h"
#include "platform/scene/game_object.h"

namespace swish {

struct RaycastHit {
    Vector3 point;            // world position on the collider's surface
    Vector3 normal;           // unit surface normal, facing the ray's origin
    float distance = 0.0f;    // from the ray's origin to point, world units
    Collider* collider = nullptr;

    GameObject* gameObject() const { return collider ? collider->gameObject() : nullptr; }
    Transform* transform() const { return collider ? collider->transform() : nullptr; }
};

}  // namespace swish
