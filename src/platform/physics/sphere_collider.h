#pragma once
// A sphere collider: `radius` (world units) around `center` (object's local
// space). Under a non-uniform scale the radius grows with the largest axis.

#include "platform/math/vector3.h"
#include "platform/physics/collider.h"

namespace swish {

class SphereCollider : public Collider {
public:
    Vector3 center;
    float radius = 0.5f;

    ColliderKind kind() const override { return ColliderKind::Sphere; }
};

}  // namespace swish
