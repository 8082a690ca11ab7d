#pragma once
// A half-line: where a ray cast starts and which way it goes (direction is unit length).

#include "platform/math/vector3.h"

namespace swish {

struct Ray {
    Vector3 origin;
    Vector3 direction = Vector3::forward();

    Ray() = default;
    Ray(Vector3 o, Vector3 d) : origin(o), direction(d.normalized()) {}
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace swish
