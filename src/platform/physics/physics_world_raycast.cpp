// Ray casts: every collider whose box the ray crosses is cast against, over that
// box only, and the closest hit wins (the first in join order on a tie). A ray
// that starts inside a collider does not hit it.

#include "platform/physics/physics_world_impl.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include "platform/scene/game_object.h"

namespace swish {

using namespace bullet_form;

// Slab test: each axis gives the stretch of ray between its two faces, and the box is crossed
// where all three overlap. t0 and t1 come out in multiples of dir and may be negative, for a box
// behind the origin or around it; Raycast does the clamping. They mean nothing when the result is
// false.
bool PhysicsWorld::Impl::RayBox(const btVector3& origin, const btVector3& dir, const btVector3& mn,
                                const btVector3& mx, float& t0, float& t1) {
    t0 = -Physics::kInfinity;
    t1 = Physics::kInfinity;
    for (int k = 0; k < 3; ++k) {
        // Parallel to this pair of faces, dividing would blow up, so the origin must already lie
        // between them.
        if (std::fabs(dir[k]) < 1e-12f) {
            if (origin[k] < mn[k] || origin[k] > mx[k]) return false;
            continue;
        }
        float a = (mn[k] - origin[k]) / dir[k];
        float b = (mx[k] - origin[k]) / dir[k];
        // Going down an axis, the far face is met first: from 0 along -1, faces 2 and 4 give -2
        // and -4, swapped to -4 and -2.
        if (a > b) std::swap(a, b);
        t0 = std::max(t0, a);
        t1 = std::min(t1, b);
        if (t0 > t1) return false;
    }
    return true;
}

// Works in the shape's own frame. The comparisons are strict, so a point exactly on the surface
// counts as outside.
bool PhysicsWorld::Impl::Contains(const ColliderRec& c, const btTransform& pose, const btVector3& point) {
    const btVector3 p = pose.invXform(point);
    const btCollisionShape* s = c.shape.get();
    switch (s->getShapeType()) {
        case SPHERE_SHAPE_PROXYTYPE: {
            const float r = static_cast<const btSphereShape*>(s)->getRadius();
            return p.length2() < r * r;
        }
        case BOX_SHAPE_PROXYTYPE: {
            const btVector3 h = static_cast<const btBoxShape*>(s)->getHalfExtentsWithMargin();
            return std::fabs(p.x()) < h.x() && std::fabs(p.y()) < h.y() && std::fabs(p.z()) < h.z();
        }
        case CAPSULE_SHAPE_PROXYTYPE: {
            auto* cap = static_cast<const btCapsuleShape*>(s);
            const int axis = cap->getUpAxis();
            btVector3 q = p;
            // What remains is the offset from the nearest point of the core segment: with half
            // height 1, a point at 1.5 along the axis keeps 0.5.
            q[axis] -= std::clamp(p[axis], -cap->getHalfHeight(), cap->getHalfHeight());
            return q.length2() < cap->getRadius() * cap->getRadius();
        }
        default: return false;  // a mesh has no inside
    }
}

bool PhysicsWorld::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask, bool hitTriggers) {
    Impl& w = *impl_;
    w.Sync();
    // Written as a negation so that NaN is refused too.
    if (!(maxDistance > 0)) return false;
    const btVector3 origin = Bt(ray.origin);
    const btVector3 dir = Bt(ray.direction);
    if (dir.length2() < 0.5f) return false;
    float best = maxDistance;
    bool found = false;
    for (auto& cp : w.colliders) {
        const Impl::ColliderRec& c = *cp;
        if (c.mode == Impl::Mode::Out) continue;
        if (c.trigger && !hitTriggers) continue;
        if (!((unsigned(layerMask) >> c.collider->gameObject()->layer()) & 1u)) continue;
        const btTransform pose = w.WorldPose(c);
        btVector3 mn, mx;
        c.shape->getAabb(pose, mn, mx);
        float t0, t1;
        if (!Impl::RayBox(origin, dir, mn, mx, t0, t1)) continue;
        t0 = std::max(t0, 0.0f);
        // Capping at the best hit so far skips boxes that begin beyond it: with best 5, a box from
        // 7 to 9 is passed over.
        t1 = std::min(t1, best);
        if (t0 > t1) continue;
        if (w.Contains(c, pose, origin)) continue;
        // Cast only across the collider's box: a short segment keeps Bullet's
        // answer precise however long the ray.
        const float from = std::max(t0 - 0.01f, 0.0f);
        // The padding gives a flat box some length to cast over: 3 to 3 becomes 2.99 to 3.01.
        const float to = std::min(t1 + 0.01f, best + 0.01f);
        const btVector3 a = origin + dir * from, b = origin + dir * to;
        btCollisionWorld::ClosestRayResultCallback result(a, b);
        result.m_flags = btTriangleRaycastCallback::kF_FilterBackfaces | btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
        // A part of a dynamic body has no object of its own, so the body stands in; shape and pose
        // are passed separately, so just this part is tested.
        const btCollisionObject* object = c.object ? c.object.get() : c.owner->body.get();
        btCollisionWorld::rayTestSingle(btTransform(btQuaternion::getIdentity(), a),
                                        btTransform(btQuaternion::getIdentity(), b),
                                        const_cast<btCollisionObject*>(object), c.shape.get(), pose, result);
        if (!result.hasHit()) continue;
        const float distance = from + result.m_closestHitFraction * (to - from);
        // The padding can find a hit slightly past best, which is dropped here. A first hit at
        // exactly maxDistance still counts.
        if (distance > best || (found && distance == best)) continue;
        best = distance;
        found = true;
        btVector3 normal = result.m_hitNormalWorld;
        if (normal.length2() > 0) normal.normalize();
        // The reported normal is turned to face against the ray.
        if (normal.dot(dir) > 0) normal = -normal;
        hit.point = ray.origin + ray.direction * distance;
        hit.normal = Sw(normal);
        hit.distance = distance;
        hit.collider = c.collider;
    }
    // On false, hit is left as the caller passed it.
    return found;
}

}  // namespace swish
