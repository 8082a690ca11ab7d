// Bringing Bullet in line with the scene before a step or a ray cast: bodies and
// colliders that came alive or went out, changed role, shape or size, or were
// moved by hand. A collider whose fields, transform and body read as they did
// at the last look is passed over; one whose pose has not changed since it was
// last worked out keeps that pose.

#include "platform/physics/physics_world_impl.h"

#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/ring_collider.h"
#include "platform/physics/sphere_collider.h"
#include "platform/scene/game_object.h"

namespace swish {

using namespace bullet_form;

namespace {

// How far a part of a compound body may drift (units) before the body is rebuilt:
// rounding in the transforms, not a real move.
constexpr float kPartDrift = 1e-5f;

}  // namespace

void PhysicsWorld::Impl::Sync() {
    for (auto& b : bodies) {
        const bool live = b->rb->gameObject()->activeInHierarchy();
        const bool kinematic = b->rb->isKinematic;
        if (live != b->live || kinematic != b->kinematic) {
            Detach(*b);
            b->live = live;
            b->kinematic = kinematic;
            b->hasKinematicPrev = false;
            b->roleChanged = rolesChanged = true;
        }
    }
    const std::uint64_t structure = GameObject::structureVersion();
    for (auto& c : colliders)
        if (!AsItWas(*c, structure)) SyncCollider(*c, structure);
    if (rolesChanged)
        for (auto& b : bodies) b->roleChanged = false;
    rolesChanged = false;
    for (auto& b : bodies) {
        if (b->dirty) Rebuild(*b);
        if (b->body) SyncBodyPose(*b);
    }
}

inline bool PhysicsWorld::Impl::SameMakeup(const ColliderRec& c) {
    const Collider& col = *c.collider;
    const Look& seen = c.seen;
    if (col.enabled != seen.enabled || col.isTrigger != seen.trigger || c.gameObject->activeInHierarchy() != seen.active)
        return false;
    switch (c.kind) {
        case ColliderKind::Box: {
            auto& box = static_cast<const BoxCollider&>(col);
            return box.center == seen.center && box.size == seen.dims;
        }
        case ColliderKind::Sphere: {
            auto& sphere = static_cast<const SphereCollider&>(col);
            return sphere.center == seen.center && sphere.radius == seen.dims.x;
        }
        case ColliderKind::Capsule: {
            auto& cap = static_cast<const CapsuleCollider&>(col);
            return cap.center == seen.center && cap.radius == seen.dims.x && cap.height == seen.dims.y &&
                   cap.direction == seen.direction;
        }
        case ColliderKind::Mesh: return static_cast<const MeshCollider&>(col).mesh.get() == seen.mesh;
        case ColliderKind::Ring: {
            auto& ring = static_cast<const RingCollider&>(col);
            return ring.center == seen.center && ring.radius == seen.dims.x && ring.tube == seen.dims.y &&
                   ring.axis == seen.direction && ring.segments == seen.segments;
        }
    }
    return false;
}

inline bool PhysicsWorld::Impl::SameBody(const ColliderRec& c, std::uint64_t structure) const {
    // Out of the world, it stays out while its own flags read the same.
    if (c.mode == Mode::Out) return true;
    if (c.owner && c.owner->roleChanged) return false;
    if (structure == c.seen.structure && (c.owner || !rolesChanged)) return true;
    // Something was added, taken away or moved in the hierarchy (or some body
    // changed its role): the collider is what it was while the body above it is
    // the one it belongs to (none, for one standing on its own).
    return c.collider->attachedRigidbody() == (c.owner ? c.owner->rb : nullptr);
}

inline bool PhysicsWorld::Impl::AsItWas(ColliderRec& c, std::uint64_t structure) {
    if (!c.hasSeen || c.transform->poseVersion() != c.seen.pose || !SameMakeup(c) || !SameBody(c, structure))
        return false;
    c.seen.structure = structure;
    return true;
}

void PhysicsWorld::Impl::SyncCollider(ColliderRec& c, std::uint64_t structure) {
    const std::uint64_t pose = c.transform->poseVersion();
    if (c.hasSeen && SameMakeup(c) && SameBody(c, structure)) {
        c.seen.structure = structure;
        if (pose == c.seen.pose) return;  // nothing it is made from has changed
        c.seen.pose = pose;
        if (c.mode == Mode::Out) return;
        // Moved, turned or scaled: while its scale keeps its shape, only its place is new.
        if (ShapeKey::SameScale(AbsV(c.transform->lossyScale()), c.key.scale)) {
            SyncPose(c);
            return;
        }
    }
    BringInLine(c);
    c.seen = LookOf(c, structure);
    c.hasSeen = true;
}

void PhysicsWorld::Impl::BringInLine(ColliderRec& c) {
    Collider& col = *c.collider;
    bool live = col.enabled && col.gameObject()->activeInHierarchy();
    ShapeKey key = live ? KeyOf(col) : ShapeKey{};
    live = live && key.valid;
    BodyRec* owner = nullptr;
    if (live)
        if (Rigidbody* rb = col.attachedRigidbody()) owner = c.owner && c.owner->rb == rb ? c.owner : FindBody(rb);
    Mode mode = Mode::Out;
    if (live) {
        if (!owner) mode = Mode::Static;
        else if (owner->kinematic) mode = Mode::Kinematic;
        else mode = col.isTrigger ? Mode::BodyTrigger : Mode::Part;
    }
    const bool trigger = col.isTrigger;

    const bool sameRole = mode == c.mode && owner == c.owner && trigger == c.trigger;
    if (sameRole && c.object && !(key == c.key) && key.kind == c.key.kind && key.mesh == c.key.mesh) {
        // Only its size changed (a hoop easing to its next size): the object stays
        // in the world with a new shape.
        Reshape(c, key);
    } else if (!sameRole || !(key == c.key)) {
        TakeOut(c);
        if (c.key.mesh && key.mesh != c.key.mesh) meshesMayBeUnused = true;
        if (!(key == c.key) || !c.shape) {
            c.key = key;
            c.shape = MakeShape(key, col);
        }
        c.mode = mode;
        c.owner = owner;
        c.trigger = trigger;
        if (mode == Mode::Part) {
            auto& parts = owner->parts;
            parts.insert(std::upper_bound(parts.begin(), parts.end(), &c,
                                          [](const ColliderRec* x, const ColliderRec* y) { return x->seq < y->seq; }),
                         &c);
            c.local = btTransform::getIdentity();
            c.localExact = false;
            Detach(*owner);
        } else if (mode != Mode::Out) {
            PutIn(c);
        }
    }
    SyncPose(c);
}

void PhysicsWorld::Impl::SyncPose(ColliderRec& c) {
    const Collider& col = *c.collider;
    if (c.object) {
        const std::uint64_t version = col.transform()->poseVersion();
        const Vector3 center = CenterOf(col);
        if (c.posed && version == c.posedVersion && center == c.posedCenter) return;  // not moved
        c.posed = true;
        c.posedVersion = version;
        c.posedCenter = center;
        const btTransform pose = ColliderPose(col);
        if (!(pose == c.pose)) {
            const Box before = c.mode == Mode::Static ? BoxOf(*c.object) : Box{};
            c.pose = pose;
            c.object->setWorldTransform(pose);
            c.movedSinceStep = true;
            if (c.mode == Mode::Static) {
                world.updateSingleAabb(c.object.get());
                WakeBodiesTouching(before, BoxOf(*c.object));
            } else {
                c.object->activate(true);
            }
        }
    } else if (c.mode == Mode::Part) {
        // Its place in the body's frame.
        btTransform local;
        BodyRec* owner = c.owner;
        if (col.gameObject() == owner->rb->gameObject()) {
            // On the body's own object: only the (scaled) centre sets it off.
            const Vector3 offset = Vector3::Scale(CenterOf(col), col.transform()->lossyScale());
            local = btTransform(btQuaternion::getIdentity(), Bt(offset));
            if (!c.localExact || !(local == c.local)) {
                c.local = local;
                c.localExact = true;
                Detach(*owner);
            }
        } else {
            const Transform* bt = owner->rb->transform();
            const btTransform body(Bt(bt->rotation()), Bt(bt->position()));
            local = body.inverseTimes(ColliderPose(col));
            const bool moved = c.localExact || (local.getOrigin() - c.local.getOrigin()).length() > kPartDrift ||
                               std::fabs(local.getRotation().dot(c.local.getRotation())) < 1.0f - 1e-7f;
            if (moved) {
                c.local = local;
                c.localExact = false;
                Detach(*owner);
            }
        }
    }
}

void PhysicsWorld::Impl::SyncBodyPose(BodyRec& b) {
    const Transform* t = b.rb->transform();
    const Vector3 p = t->position();
    const Quaternion q = t->rotation();
    if (b.written && p == b.writtenPosition && q == b.writtenRotation) return;
    // New, or moved by hand: teleport.
    b.pose = btTransform(Bt(q), Bt(p));
    b.body->setWorldTransform(b.pose * b.offset);
    b.body->setInterpolationWorldTransform(b.pose * b.offset);
    b.body->updateInertiaTensor();
    b.body->activate(true);
    if (b.inWorld) world.updateSingleAabb(b.body.get());
    b.writtenPosition = p;
    b.writtenRotation = q;
    b.written = true;
}

}  // namespace swish
