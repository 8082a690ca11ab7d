#pragma once
// A capsule collider: a cylinder with half-sphere caps along one local axis.
//
// `height` is the whole length, caps included (world units); a height below
// 2·radius gives a sphere. `direction` picks the axis: 0 = x, 1 = y, 2 = z.
// Scale: the length follows the scale along the axis, the radius the larger of
// the other two.

#include "platform/math/vector3.h"
#include "platform/physics/collider.h"

namespace swish {

class CapsuleCollider : public Collider {
public:
    Vector3 center;
    float radius = 0.5f;
    float height = 2.0f;
    int direction = 1;

    ColliderKind kind() const override { return ColliderKind::Capsule; }
};

}  // namespace swish
