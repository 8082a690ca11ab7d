#pragma once
// A ring collider: a round tube (a torus), such as a hoop's rim.
//
// The tube of radius `tube` runs around a circle of radius `radius` about
// `center`, in the plane across the local axis `axis` (0 = x, 1 = y, 2 = z).
// Physics builds it from `segments` straight capsules laid end to end along
// the circle's chords, so a ball meets rounded primitive shapes instead of a
// mesh's triangles; with 24 segments the tube's surface stays within
// radius·(1 − cos(π/24)) ≈ 0.9 % of the radius of a true torus.
// Scale: the circle follows the larger scale across the axis, the tube the
// larger of all three. Like a mesh, meant for static objects and kinematic
// bodies; under a dynamic body it weighs in as its bounding box.

#include "platform/math/vector3.h"
#include "platform/physics/collider.h"

namespace swish {

class RingCollider : public Collider {
public:
    static constexpr int kMinSegments = 3;
    static constexpr int kMaxSegments = 128;

    Vector3 center;
    float radius = 0.5f;
    float tube = 0.05f;
    int axis = 1;
    int segments = 24;  // clamped to kMinSegments … kMaxSegments

    ColliderKind kind() const override { return ColliderKind::Ring; }
};

}  // namespace swish
