// Bullet shapes made from colliders: boxes, spheres, capsules, scaled triangle
// meshes (one Bullet mesh shared by every collider of the same mesh) and rings
// of capsules; where a collider sits, how far it reaches inside, and the inertia
// of a body made of several.

#include "platform/physics/physics_world_impl.h"

#include <BulletCollision/CollisionShapes/btScaledBvhTriangleMeshShape.h>

#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/ring_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "platform/scene/transform.h"

namespace swish {

using namespace bullet_form;

namespace {

// Bullet rounds a box's edges by its margin (units), inside the faces; thin
// boards get a thinner one.
constexpr float kBoxMargin = 0.04f;
// The smallest size a shape is given (units), so that a zero scale stays valid.
constexpr float kMinSize = 1e-4f;

// A ring of `segments` capsules of radius `tube`, each along one chord of a
// circle of radius `radius` about the origin, across local axis `axis`. All
// segments are the same capsule, placed once per chord.
class RingShape : public btCompoundShape {
public:
    RingShape(float radius, float tube, int axis, int segments)
        : btCompoundShape(true, segments), segments_(segments), chordSine_(std::sin(SIMD_PI / float(segments))),
          segment_(tube, Chord(radius)) {
        // u and v span the ring's plane.
        btVector3 u(0, 0, 0), v(0, 0, 0);
        u[(axis + 2) % 3] = 1;
        v[(axis + 1) % 3] = 1;
        corners_.reserve(size_t(segments) + 1);
        for (int i = 0; i <= segments; ++i) {
            const float a = 2.0f * SIMD_PI * float(i) / float(segments);
            corners_.push_back(u * std::cos(a) + v * std::sin(a));
        }
        for (int i = 0; i < segments; ++i) addChildShape(SegmentPlace(i, radius), &segment_);
    }

    // The same ring at another size (a hoop easing into its next one): the
    // capsule and every segment's place come out as a ring made at that size
    // would have them, without a new shape being made. The tree of the
    // segments' boxes keeps its branches and takes the new boxes: every
    // branch still holds what lies under it, and with the ring's proportions
    // kept it is the tree a new ring would grow, which pairs the same
    // neighbours (so a ball meets the segments in the same order).
    void Resize(float radius, float tube) {
        segment_ = btCapsuleShape(tube, Chord(radius));
        m_localAabbMin = btVector3(BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT);
        m_localAabbMax = -m_localAabbMin;
        for (int i = 0; i < segments_; ++i) {
            btCompoundShapeChild& child = m_children[i];
            child.m_transform = SegmentPlace(i, radius);
            child.m_childMargin = segment_.getMargin();
            btVector3 mn, mx;
            segment_.getAabb(child.m_transform, mn, mx);
            m_localAabbMin.setMin(mn);
            m_localAabbMax.setMax(mx);
            child.m_node->volume = btDbvtVolume::FromMM(mn, mx);
        }
        Refit(m_dynamicAabbTree->m_root);
        ++m_updateRevision;  // what was worked out from the old children is stale
    }

private:
    float Chord(float radius) const { return 2.0f * radius * chordSine_; }

    // Segment i: the capsule (along its own y) turned onto the i-th chord, at its middle.
    btTransform SegmentPlace(int i, float radius) const {
        const btVector3 p0 = corners_[size_t(i)] * radius;
        const btVector3 p1 = corners_[size_t(i) + 1] * radius;
        const btQuaternion turn = shortestArcQuat(btVector3(0, 1, 0), (p1 - p0).normalized());
        return btTransform(turn, (p0 + p1) * 0.5f);
    }

    // Each branch's box made the union of its two branches' boxes, leaves first.
    static void Refit(btDbvtNode* node) {
        if (!node || node->isleaf()) return;
        Refit(node->childs[0]);
        Refit(node->childs[1]);
        Merge(node->childs[0]->volume, node->childs[1]->volume, node->volume);
    }

    int segments_;
    float chordSine_;                 // sin(π / segments): half a chord of the unit circle
    std::vector<btVector3> corners_;  // where the chords meet on the unit circle, the first again at the end
    btCapsuleShape segment_;
};

// Half a box's size, scaled, and the margin that suits it.
btVector3 BoxHalf(const Vector3& size, const Vector3& scale) {
    const Vector3 full = Vector3::Scale(AbsV(size), scale);
    return btVector3(std::max(full.x * 0.5f, kMinSize), std::max(full.y * 0.5f, kMinSize),
                     std::max(full.z * 0.5f, kMinSize));
}
float BoxMargin(const btVector3& half) { return std::min(kBoxMargin, 0.25f * half[half.minAxis()]); }

// A ring's circle and tube as its collider gives them (radius, tube, axis), scaled.
void RingSize(const Vector3& dims, const Vector3& scale, float& radius, float& tube) {
    const int axis = int(dims.z);
    const float across = std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
    radius = std::max(dims.x * across, kMinSize);
    tube = std::max(dims.y * MaxOf(scale), kMinSize);
}

}  // namespace

PhysicsWorld::Impl::ShapeKey PhysicsWorld::Impl::KeyOf(const Collider& c) const {
    ShapeKey key;
    key.valid = true;
    key.kind = c.kind();
    key.scale = AbsV(c.transform()->lossyScale());
    switch (key.kind) {
        case ColliderKind::Box: key.dims = static_cast<const BoxCollider&>(c).size; break;
        case ColliderKind::Sphere: key.dims = {static_cast<const SphereCollider&>(c).radius, 0, 0}; break;
        case ColliderKind::Capsule: {
            auto& cap = static_cast<const CapsuleCollider&>(c);
            key.dims = {cap.radius, cap.height, float(std::clamp(cap.direction, 0, 2))};
            break;
        }
        case ColliderKind::Mesh: {
            auto& m = static_cast<const MeshCollider&>(c);
            key.mesh = m.mesh.get();
            key.valid = m.mesh && !m.mesh->triangles.empty();
            break;
        }
        case ColliderKind::Ring: {
            auto& ring = static_cast<const RingCollider&>(c);
            key.dims = {std::fabs(ring.radius), std::fabs(ring.tube), float(std::clamp(ring.axis, 0, 2))};
            key.segments = std::clamp(ring.segments, RingCollider::kMinSegments, RingCollider::kMaxSegments);
            break;
        }
    }
    return key;
}

PhysicsWorld::Impl::MeshEntry& PhysicsWorld::Impl::MeshFor(const std::shared_ptr<const CollisionMesh>& mesh) {
    auto [it, fresh] = meshes.try_emplace(mesh.get());
    MeshEntry& e = it->second;
    if (fresh) {
        e.data = mesh;
        e.indices.reserve(mesh->triangles.size());
        for (size_t i = 0; i + 2 < mesh->triangles.size(); i += 3) {
            e.indices.push_back(int(mesh->triangles[i]));
            e.indices.push_back(int(mesh->triangles[i + 2]));
            e.indices.push_back(int(mesh->triangles[i + 1]));
        }
        e.array = std::make_unique<btTriangleIndexVertexArray>(
            int(e.indices.size() / 3), e.indices.data(), int(3 * sizeof(int)), int(mesh->vertices.size()),
            const_cast<btScalar*>(&mesh->vertices[0].x), int(sizeof(Vector3)));
        e.shape = std::make_unique<btBvhTriangleMeshShape>(e.array.get(), true, true);
    }
    return e;
}

std::unique_ptr<btCollisionShape> PhysicsWorld::Impl::MakeShape(const ShapeKey& key, const Collider& c) {
    if (!key.valid) return nullptr;
    const Vector3 s = key.scale;
    switch (key.kind) {
        case ColliderKind::Box: {
            auto box = std::make_unique<btBoxShape>(BoxHalf(key.dims, key.scale));
            box->setMargin(BoxMargin(BoxHalf(key.dims, key.scale)));
            return box;
        }
        case ColliderKind::Sphere:
            return std::make_unique<btSphereShape>(std::max(std::fabs(key.dims.x) * MaxOf(s), kMinSize));
        case ColliderKind::Capsule: {
            const int axis = int(key.dims.z);
            const float across = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
            const float r = std::max(std::fabs(key.dims.x) * across, kMinSize);
            const float length = std::fabs(key.dims.y) * s[axis];
            const float cylinder = std::max(length - 2.0f * r, 0.0f);
            if (axis == 0) return std::make_unique<btCapsuleShapeX>(r, cylinder);
            if (axis == 2) return std::make_unique<btCapsuleShapeZ>(r, cylinder);
            return std::make_unique<btCapsuleShape>(r, cylinder);
        }
        case ColliderKind::Ring: {
            float radius, tube;
            RingSize(key.dims, key.scale, radius, tube);
            return std::make_unique<RingShape>(radius, tube, int(key.dims.z), key.segments);
        }
        case ColliderKind::Mesh: {
            // The collider holds the mesh; the key only names it.
            const auto& mesh = static_cast<const MeshCollider&>(c).mesh;
            return std::make_unique<btScaledBvhTriangleMeshShape>(
                MeshFor(mesh).shape.get(),
                btVector3(std::max(s.x, kMinSize), std::max(s.y, kMinSize), std::max(s.z, kMinSize)));
        }
    }
    return nullptr;
}

bool PhysicsWorld::Impl::ResizeInPlace(btCollisionShape& shape, const ShapeKey& from, const ShapeKey& to) {
    if (to.kind == ColliderKind::Box && from.kind == ColliderKind::Box) {
        // The box a new one of that size would be, in the shape Bullet already holds.
        btBoxShape resized(BoxHalf(to.dims, to.scale));
        resized.setMargin(BoxMargin(BoxHalf(to.dims, to.scale)));
        static_cast<btBoxShape&>(shape) = resized;
        return true;
    }
    if (to.kind != ColliderKind::Ring || from.kind != ColliderKind::Ring || to.segments != from.segments ||
        to.dims.z != from.dims.z)
        return false;
    float radius, tube;
    RingSize(to.dims, to.scale, radius, tube);
    static_cast<RingShape&>(shape).Resize(radius, tube);
    return true;
}

PhysicsWorld::Impl::Look PhysicsWorld::Impl::LookOf(const ColliderRec& c, std::uint64_t structure) {
    const Collider& col = *c.collider;
    Look look;
    look.pose = c.transform->poseVersion();
    look.structure = structure;
    look.enabled = col.enabled;
    look.active = c.gameObject->activeInHierarchy();
    look.trigger = col.isTrigger;
    switch (c.kind) {
        case ColliderKind::Box: {
            auto& box = static_cast<const BoxCollider&>(col);
            look.center = box.center;
            look.dims = box.size;
            break;
        }
        case ColliderKind::Sphere: {
            auto& sphere = static_cast<const SphereCollider&>(col);
            look.center = sphere.center;
            look.dims = {sphere.radius, 0, 0};
            break;
        }
        case ColliderKind::Capsule: {
            auto& cap = static_cast<const CapsuleCollider&>(col);
            look.center = cap.center;
            look.dims = {cap.radius, cap.height, 0};
            look.direction = cap.direction;
            break;
        }
        case ColliderKind::Mesh: look.mesh = static_cast<const MeshCollider&>(col).mesh.get(); break;
        case ColliderKind::Ring: {
            auto& ring = static_cast<const RingCollider&>(col);
            look.center = ring.center;
            look.dims = {ring.radius, ring.tube, 0};
            look.direction = ring.axis;
            look.segments = ring.segments;
            break;
        }
    }
    return look;
}

Vector3 PhysicsWorld::Impl::CenterOf(const Collider& c) {
    switch (c.kind()) {
        case ColliderKind::Box: return static_cast<const BoxCollider&>(c).center;
        case ColliderKind::Sphere: return static_cast<const SphereCollider&>(c).center;
        case ColliderKind::Capsule: return static_cast<const CapsuleCollider&>(c).center;
        case ColliderKind::Ring: return static_cast<const RingCollider&>(c).center;
        case ColliderKind::Mesh: break;
    }
    return Vector3::zero();
}

btTransform PhysicsWorld::Impl::ColliderPose(const Collider& c) const {
    const Vector3 center = CenterOf(c);
    const Transform* t = c.transform();
    const Vector3 p = center == Vector3::zero() ? t->position() : t->TransformPoint(center);
    return btTransform(Bt(t->rotation()), Bt(p));
}

btTransform PhysicsWorld::Impl::WorldPose(const ColliderRec& c) const {
    if (c.mode == Mode::Part) return c.owner->pose * c.local;
    return c.object ? c.object->getWorldTransform() : c.pose;
}

float PhysicsWorld::Impl::InnerRadius(const ColliderRec& c) {
    const btCollisionShape* s = c.shape.get();
    switch (s->getShapeType()) {
        case SPHERE_SHAPE_PROXYTYPE: return static_cast<const btSphereShape*>(s)->getRadius();
        case BOX_SHAPE_PROXYTYPE: {
            const btVector3 h = static_cast<const btBoxShape*>(s)->getHalfExtentsWithMargin();
            return h[h.minAxis()];
        }
        case CAPSULE_SHAPE_PROXYTYPE: return static_cast<const btCapsuleShape*>(s)->getRadius();
        default: return 0.0f;
    }
}

btVector3 PhysicsWorld::Impl::Inertia(const BodyRec& b, float mass) const {
    if (b.parts.empty()) return btVector3(1, 1, 1) * (mass / 6.0f);  // a unit cube
    if (b.parts.size() == 1 && b.parts[0]->shape->isConvex()) {
        btVector3 own;  // a body of one collider turns about that collider's centre
        b.parts[0]->shape->calculateLocalInertia(mass, own);
        return own;
    }
    // Mass shared out by volume; each part's own inertia turned into the body's
    // frame (diagonal kept), plus the parallel-axis term of its offset.
    std::vector<float> volume;
    float total = 0;
    for (const ColliderRec* p : b.parts) {
        btVector3 mn, mx;
        p->shape->getAabb(btTransform::getIdentity(), mn, mx);
        float v;
        switch (p->shape->getShapeType()) {
            case SPHERE_SHAPE_PROXYTYPE: {
                const float r = static_cast<const btSphereShape*>(p->shape.get())->getRadius();
                v = 4.0f / 3.0f * SIMD_PI * r * r * r;
                break;
            }
            case CAPSULE_SHAPE_PROXYTYPE: {
                auto* cap = static_cast<const btCapsuleShape*>(p->shape.get());
                const float r = cap->getRadius();
                v = SIMD_PI * r * r * (2.0f * cap->getHalfHeight()) + 4.0f / 3.0f * SIMD_PI * r * r * r;
                break;
            }
            default: {
                const btVector3 d = mx - mn;
                v = d.x() * d.y() * d.z();
            }
        }
        volume.push_back(v);
        total += v;
    }
    btVector3 inertia(0, 0, 0);
    for (size_t i = 0; i < b.parts.size(); ++i) {
        const ColliderRec* p = b.parts[i];
        const float m = total > 0 ? mass * volume[i] / total : mass / float(b.parts.size());
        btVector3 own;
        if (p->shape->getShapeType() == SCALED_TRIANGLE_MESH_SHAPE_PROXYTYPE) {
            btVector3 mn, mx;
            p->shape->getAabb(btTransform::getIdentity(), mn, mx);
            const btVector3 d = mx - mn;
            own = btVector3(d.y() * d.y() + d.z() * d.z(), d.x() * d.x() + d.z() * d.z(),
                            d.x() * d.x() + d.y() * d.y()) * (m / 12.0f);
        } else {
            p->shape->calculateLocalInertia(m, own);
        }
        const btMatrix3x3& r = p->local.getBasis();
        const btVector3& o = p->local.getOrigin();
        for (int k = 0; k < 3; ++k) {
            float turned = 0;
            for (int j = 0; j < 3; ++j) turned += r[k][j] * r[k][j] * own[j];
            const float offset2 = o.length2() - o[k] * o[k];
            inertia[k] += turned + m * offset2;
        }
    }
    return inertia;
}

}  // namespace swish
