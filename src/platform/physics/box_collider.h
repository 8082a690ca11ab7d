#pragma once
// A box collider: `size` (world units, edge lengths) around `center` (in the
// object's local space), turned with the object and scaled by its lossy scale.

#include "platform/math/vector3.h"
#include "platform/physics/collider.h"

namespace swish {

class BoxCollider : public Collider {
public:
    Vector3 center;
    Vector3 size = Vector3::one();

    ColliderKind kind() const override { return ColliderKind::Box; }
};

}  // namespace swish
