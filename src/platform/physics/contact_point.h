#pragma once
// One point where two colliders touch, as seen by one of them.

#include "platform/math/vector3.h"

namespace swish {

struct ContactPoint {
    Vector3 point;            // world position, midway between the two surfaces
    Vector3 normal;           // unit, from the other collider towards this one
    float separation = 0.0f;  // world units; negative while the two overlap
};

}  // namespace swish
