#include "platform/physics/physics_world.h"

#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btSphereBoxCollisionAlgorithm.h>
#include <BulletCollision/CollisionShapes/btEmptyShape.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <BulletCollision/CollisionShapes/btScaledBvhTriangleMeshShape.h>
#include <LinearMath/btTransformUtil.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/ring_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/game_object.h"

namespace swish {

static_assert(sizeof(Vector3) == 3 * sizeof(btScalar), "mesh vertices are handed to Bullet as they are");

namespace {

// A solid pair counts as touching once its surfaces are this close (units), so
// that a ball resting on the floor, which hovers around zero, reports once.
constexpr float kSolidTouch = 0.01f;
// A trigger counts only once something really overlaps it.
constexpr float kTriggerTouch = 0.0f;
// Bullet rounds a box's edges by its margin (units), inside the faces; thin
// boards get a thinner one.
constexpr float kBoxMargin = 0.04f;
// The smallest size a shape is given (units), so that a zero scale stays valid.
constexpr float kMinSize = 1e-4f;
// How much of itself a collider's scale may change before its shape is remade.
constexpr float kScaleDrift = 1e-3f;
// How far a part of a compound body may drift (units) before the body is rebuilt:
// rounding in the transforms, not a real move.
constexpr float kPartDrift = 1e-5f;
// A fast body (moving more than this share of its inner radius r in one step)
// is swept with a sphere of this share of that radius, so it cannot tunnel.
// Slower than that, a ball sinks at most r/2 into what it meets before the
// step sees it: far less than its own thickness, so it cannot pass through,
// and shallow enough that pushing it back out does not throw it off its line
// (at a whole radius a ball dropping through a ring could be knocked aside).
constexpr float kCcdThresholdShare = 0.5f;
constexpr float kCcdSphereShare = 1.0f;
// A dynamic body slower than these (units/s, rad/s) for Bullet's two seconds
// falls asleep: it costs nothing until something touches it, pushes it or sets
// its speed. Low enough that a slowly rolling ball rolls on.
constexpr float kSleepSpeed = 0.05f;
constexpr float kSleepSpin = 0.15f;
// How long (s) a body stays that slow before it falls asleep. Bullet's own two
// seconds keep a ball that has come to rest on the floor awake, and costing,
// for a hundred steps more; half a second is still long enough to tell a ball at
// the top of its bounce from one at rest.
constexpr float kRestBeforeSleep = 0.5f;

btVector3 Bt(const Vector3& v) { return btVector3(v.x, v.y, v.z); }
btQuaternion Bt(const Quaternion& q) { return btQuaternion(q.x, q.y, q.z, q.w); }
Vector3 Sw(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
Quaternion Sw(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }
Vector3 AbsV(const Vector3& v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }
float MaxOf(const Vector3& v) { return std::max(v.x, std::max(v.y, v.z)); }
float SafeMass(float m) { return m > 1e-6f ? m : 1e-6f; }

// Bullet's collision algorithms label each contact point with the part of a
// compound shape it lies on, except below a triangle mesh, where the triangle's
// number takes its place. This puts the part's number back: the wrapper just
// below the object's own is the compound's child.
int CompoundPart(const btCollisionObjectWrapper* w, int fallback) {
    if (!w->m_parent) return fallback;
    while (w->m_parent->m_parent) w = w->m_parent;
    return w->m_index;
}

bool LabelCompoundParts(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                        const btCollisionObjectWrapper* w1, int, int) {
    if (w0->getCollisionObject()->getCollisionShape()->isCompound()) cp.m_index0 = CompoundPart(w0, cp.m_index0);
    if (w1->getCollisionObject()->getCollisionShape()->isCompound()) cp.m_index1 = CompoundPart(w1, cp.m_index1);
    return false;
}

// Bullet keeps pools of contact manifolds and of pair algorithms, 4,096 of each
// by default (4.4 MB, every page written at start). A level has a few dozen
// colliders and seldom more than a hundred pairs near each other; past a full
// pool Bullet simply takes from the heap.
constexpr int kManifoldPool = 256;
constexpr int kAlgorithmPool = 256;

// The sphere–box algorithm for pairs that come box first.
btSphereBoxCollisionAlgorithm::CreateFunc SwappedCreateFunc() {
    btSphereBoxCollisionAlgorithm::CreateFunc f;
    f.m_swapped = true;
    return f;
}

btDefaultCollisionConstructionInfo PoolSizes() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = kManifoldPool;
    info.m_defaultMaxCollisionAlgorithmPoolSize = kAlgorithmPool;
    return info;
}

// A line origin + t·dir against an axis-aligned box: the t where it enters and
// leaves (either may be negative), false when it misses.
bool RayBox(const btVector3& origin, const btVector3& dir, const btVector3& mn, const btVector3& mx,
            float& t0, float& t1) {
    t0 = -Physics::kInfinity;
    t1 = Physics::kInfinity;
    for (int k = 0; k < 3; ++k) {
        if (std::fabs(dir[k]) < 1e-12f) {
            if (origin[k] < mn[k] || origin[k] > mx[k]) return false;
            continue;
        }
        float a = (mn[k] - origin[k]) / dir[k];
        float b = (mx[k] - origin[k]) / dir[k];
        if (a > b) std::swap(a, b);
        t0 = std::max(t0, a);
        t1 = std::min(t1, b);
        if (t0 > t1) return false;
    }
    return true;
}

// A ring of `segments` capsules of radius `tube`, each along one chord of a
// circle of radius `radius` about the origin, across local axis `axis`. All
// segments are the same capsule, placed once per chord.
class RingShape : public btCompoundShape {
public:
    RingShape(float radius, float tube, int axis, int segments)
        : btCompoundShape(true, segments),
          segment_(tube, 2.0f * radius * std::sin(SIMD_PI / float(segments))) {
        // u and v span the ring's plane.
        btVector3 u(0, 0, 0), v(0, 0, 0);
        u[(axis + 2) % 3] = 1;
        v[(axis + 1) % 3] = 1;
        for (int i = 0; i < segments; ++i) {
            const float a0 = 2.0f * SIMD_PI * float(i) / float(segments);
            const float a1 = 2.0f * SIMD_PI * float(i + 1) / float(segments);
            const btVector3 p0 = (u * std::cos(a0) + v * std::sin(a0)) * radius;
            const btVector3 p1 = (u * std::cos(a1) + v * std::sin(a1)) * radius;
            // The capsule lies along its own y: turn y onto the chord.
            const btQuaternion turn = shortestArcQuat(btVector3(0, 1, 0), (p1 - p0).normalized());
            addChildShape(btTransform(turn, (p0 + p1) * 0.5f), &segment_);
        }
    }

private:
    btCapsuleShape segment_;
};

}  // namespace

// ---------------------------------------------------------------------------
// Records: what the world knows of each Rigidbody and collider.
// ---------------------------------------------------------------------------

struct PhysicsWorld::Impl {
    struct BodyRec;
    struct ColliderRec;

    // What a Bullet collision object stands for (its user pointer).
    struct Node {
        BodyRec* body = nullptr;          // a dynamic body: all its solid colliders
        ColliderRec* collider = nullptr;  // one collider in an object of its own
    };

    // Where a collider is in the world.
    enum class Mode {
        Out,          // not in the world (disabled, inactive, no shape)
        Static,       // no Rigidbody above it: an object of its own that never moves by itself
        Kinematic,    // under a kinematic body: an object of its own, following its transform
        Part,         // a solid collider of a dynamic body: inside that body's shape
        BodyTrigger,  // a trigger under a dynamic body: an object of its own, following its transform
    };

    // What a collider's Bullet shape was made from; the shape is remade when it
    // changes. A scale that moved by less than kScaleDrift of itself keeps the
    // shape: a hoop easing towards its next size would otherwise rebuild every
    // step, for a difference far below a thousandth of a unit.
    struct ShapeKey {
        bool valid = false;
        ColliderKind kind = ColliderKind::Box;
        Vector3 dims;   // box size; sphere (radius); capsule (radius, height, direction); ring (radius, tube, axis)
        Vector3 scale;  // absolute lossy scale
        const CollisionMesh* mesh = nullptr;
        int segments = 0;  // ring
        bool operator==(const ShapeKey& o) const {
            return valid == o.valid && kind == o.kind && dims == o.dims && SameScale(scale, o.scale) &&
                   mesh == o.mesh && segments == o.segments;
        }
        static bool SameScale(const Vector3& a, const Vector3& b) {
            for (int k = 0; k < 3; ++k)
                if (std::fabs(a[k] - b[k]) > kScaleDrift * std::max(std::fabs(a[k]), std::fabs(b[k]))) return false;
            return true;
        }
    };

    struct ColliderRec {
        Collider* collider = nullptr;
        long long seq = 0;  // join order: the order everything is visited in
        Mode mode = Mode::Out;
        BodyRec* owner = nullptr;  // the Rigidbody it belongs to (Kinematic, Part, BodyTrigger)
        bool trigger = false;      // as built
        ShapeKey key;
        std::unique_ptr<btCollisionShape> shape;
        std::unique_ptr<btCollisionObject> object;  // Static, Kinematic, BodyTrigger
        Node node;
        btTransform pose = btTransform::getIdentity();   // last pose given to `object`
        // What `pose` was worked out from: it stands while these stay the same.
        std::uint64_t posedVersion = 0;
        Vector3 posedCenter;
        bool posed = false;
        bool movedSinceStep = false;  // `object` was put in or moved since the last step began
        btTransform local = btTransform::getIdentity();  // Part: place in the body's frame
        bool localExact = false;                         // Part on the body's own object
        // Its box when the step started, and when the step before started (event order).
        btVector3 center{0, 0, 0}, half{0, 0, 0}, prevCenter{0, 0, 0};
        bool hasBox = false, hasPrevBox = false;
    };

    struct BodyRec {
        Rigidbody* rb = nullptr;
        long long seq = 0;
        bool live = false;       // its object is active in the hierarchy
        bool kinematic = false;  // as built
        bool dirty = true;       // its shape must be rebuilt before the next step
        std::vector<ColliderRec*> parts;  // solid colliders, in join order (= compound child order)
        std::unique_ptr<btCompoundShape> compound;
        std::unique_ptr<btRigidBody> body;
        bool inWorld = false;
        Node node;
        btTransform pose = btTransform::getIdentity();  // the Rigidbody object's pose between steps
        // Where Bullet's body sits in that frame: a body of one collider is centred
        // on it (so it can be swept against tunnelling); otherwise at the origin.
        btTransform offset = btTransform::getIdentity();
        Vector3 writtenPosition;                         // the transform as we left it
        Quaternion writtenRotation;
        bool written = false;
        float builtMass = 0.0f;
        float builtDrag = -1.0f, builtAngularDrag = -1.0f;  // as given to Bullet (-1: not yet)
        // Linear velocity as this step began, and as the one before began: the
        // speed a pair met at (the sweep against tunnelling may already have
        // slowed the body by the time a contact shows).
        btVector3 stepVelocity{0, 0, 0}, approachVelocity{0, 0, 0};
        bool hasStepVelocity = false;
        btTransform kinematicPrev = btTransform::getIdentity();
        bool hasKinematicPrev = false;
    };

    // The triangles of one CollisionMesh in Bullet's form, shared by its colliders.
    struct MeshEntry {
        std::shared_ptr<const CollisionMesh> data;
        std::vector<int> indices;  // wound the other way round: Bullet's front is our back
        std::unique_ptr<btTriangleIndexVertexArray> array;
        std::unique_ptr<btBvhTriangleMeshShape> shape;
    };

    // Whether two collision objects may touch at all (layers, triggers, same body).
    static bool PairAllowed(const btCollisionObject* a, const btCollisionObject* b);
    // Whether inner's object lies below outer's.
    static bool Nested(const Rigidbody* outer, const Rigidbody* inner);

    class Dispatcher : public btCollisionDispatcher {
    public:
        using btCollisionDispatcher::btCollisionDispatcher;
        // Checked every step, so a change of layers or trigger flags holds at once.
        bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override {
            return btCollisionDispatcher::needsCollision(a, b) && PairAllowed(a, b);
        }
    };

    class PairFilter : public btOverlapFilterCallback {
    public:
        bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
            return PairAllowed(static_cast<const btCollisionObject*>(a->m_clientObject),
                               static_cast<const btCollisionObject*>(b->m_clientObject));
        }
    };

    // A pair that started touching in this step.
    struct Contact {
        ColliderRec* a;
        ColliderRec* b;
        float entry;  // when, within the last step, a's box met b's (0 = start, 1 = end)
        std::vector<ContactPoint> points;  // normals from b towards a
    };

    Impl();
    ~Impl();

    // ----- Bringing Bullet in line with the scene -----
    void Sync();
    void SyncCollider(ColliderRec& c);
    void SyncBodyPose(BodyRec& b);
    void TakeOut(ColliderRec& c);
    void PutIn(ColliderRec& c);
    void Reshape(ColliderRec& c, const ShapeKey& key);
    void Detach(BodyRec& b);
    void Rebuild(BodyRec& b);
    BodyRec* FindBody(const Rigidbody* rb) const;

    // ----- Shapes -----
    ShapeKey KeyOf(const Collider& c) const;
    std::unique_ptr<btCollisionShape> MakeShape(const ShapeKey& key, const Collider& c);
    static Vector3 CenterOf(const Collider& c);
    MeshEntry& MeshFor(const std::shared_ptr<const CollisionMesh>& mesh);
    btTransform ColliderPose(const Collider& c) const;
    btTransform WorldPose(const ColliderRec& c) const;
    btVector3 Inertia(const BodyRec& b, float mass) const;
    static float InnerRadius(const ColliderRec& c);
    static bool Contains(const ColliderRec& c, const btTransform& pose, const btVector3& point);

    // ----- The step -----
    void BeforeStep(float dt);
    void AfterStep();
    std::vector<Contact> NewContacts();
    void Deliver(const std::vector<Contact>& contacts);
    static void Notify(const ColliderRec& self, const ColliderRec& other, bool trigger,
                       const std::vector<ContactPoint>& points, bool flipNormals);
    static float EntryTime(const ColliderRec& a, const ColliderRec& b);
    static ColliderRec* Resolve(const Node* node, int part);

    btDefaultCollisionConfiguration config{PoolSizes()};
    btSphereBoxCollisionAlgorithm::CreateFunc sphereBox;
    btSphereBoxCollisionAlgorithm::CreateFunc boxSphere = SwappedCreateFunc();
    Dispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    PairFilter filter;
    btEmptyShape emptyShape;  // the shape of a body with no solid collider

    std::vector<std::unique_ptr<BodyRec>> bodies;         // join order
    std::vector<std::unique_ptr<ColliderRec>> colliders;  // join order
    std::unordered_map<const Rigidbody*, BodyRec*> bodyOf;
    std::unordered_map<const Collider*, ColliderRec*> colliderOf;
    std::map<const CollisionMesh*, MeshEntry> meshes;
    // Two colliders by seq, the lower first.
    using PairKey = std::pair<long long, long long>;
    // What one pair left in the manifolds of a step.
    struct TouchPair {
        PairKey key;
        ColliderRec* a = nullptr;
        ColliderRec* b = nullptr;
        float closest = Physics::kInfinity;
        std::vector<ContactPoint> points;
    };
    std::vector<PairKey> touching;  // the pairs touching after the last step, sorted
    std::vector<PairKey> still;     // NewContacts' buffers, kept to save allocations
    std::vector<TouchPair> pairs;
    bool wakeAll = false;  // a solid left the world: sleeping bodies must look again
    bool meshesMayBeUnused = false;  // a mesh collider left or changed its mesh
    long long nextSeq = 1;
};

// ---------------------------------------------------------------------------

PhysicsWorld::Impl::Impl() {
    // Bullet keeps this one setting for the whole process; every world wants the
    // same value, so it is set once, by whichever world comes first.
    static const bool restSet = (gDeactivationTime = kRestBeforeSleep, true);
    (void)restSet;
    gContactAddedCallback = LabelCompoundParts;
    // A ball against a box (the floor, a board, a checkpoint) has an exact closed
    // form; Bullet's default sends the pair through the general convex search.
    dispatcher.registerCollisionCreateFunc(SPHERE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE, &sphereBox);
    dispatcher.registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, SPHERE_SHAPE_PROXYTYPE, &boxSphere);
    world.getPairCache()->setOverlapFilterCallback(&filter);
    world.getDispatchInfo().m_deterministicOverlappingPairs = true;
    // Boxes of sleeping bodies and static colliders are updated when they move, not every step.
    world.setForceUpdateAllAabbs(false);
    world.setGravity(Bt(Physics::gravity()));
}

PhysicsWorld::Impl::~Impl() {
    // Bullet's world must let go of every object before the objects die.
    for (auto& c : colliders) TakeOut(*c);
    for (auto& b : bodies) Detach(*b);
}

PhysicsWorld::Impl::BodyRec* PhysicsWorld::Impl::FindBody(const Rigidbody* rb) const {
    auto it = bodyOf.find(rb);
    return it == bodyOf.end() ? nullptr : it->second;
}

bool PhysicsWorld::Impl::PairAllowed(const btCollisionObject* a, const btCollisionObject* b) {
    struct Side {
        const Rigidbody* rb = nullptr;
        bool trigger = false;
        bool dynamic = false;  // moved by the simulation
        bool moves = false;    // belongs to a Rigidbody
        int layer = 0;
    };
    auto sideOf = [](const btCollisionObject* o, Side& s) {
        const Node* n = static_cast<const Node*>(o->getUserPointer());
        if (!n) return false;
        if (n->body) {
            if (n->body->parts.empty()) return false;
            s = {n->body->rb, false, true, true, n->body->rb->gameObject()->layer()};
        } else {
            const ColliderRec* c = n->collider;
            s = {c->owner ? c->owner->rb : nullptr, c->trigger, c->mode == Mode::BodyTrigger, c->owner != nullptr,
                 c->collider->gameObject()->layer()};
        }
        return true;
    };
    Side sa, sb;
    if (!sideOf(a, sa) || !sideOf(b, sb)) return false;
    if (sa.rb && sa.rb == sb.rb) return false;
    if (sa.trigger && sb.trigger) return false;
    if (Physics::GetIgnoreLayerCollision(sa.layer, sb.layer)) return false;
    if (sa.dynamic || sb.dynamic) return true;
    // Neither is simulated: only a trigger and something that moves by its transform
    // can meet, and not when one body hangs under the other (the parts of one
    // prefab, such as a hoop's checkpoints and its own rim, move together).
    if (!(sa.trigger || sb.trigger) || !(sa.moves || sb.moves)) return false;
    return !(sa.rb && sb.rb && (Nested(sa.rb, sb.rb) || Nested(sb.rb, sa.rb)));
}

bool PhysicsWorld::Impl::Nested(const Rigidbody* outer, const Rigidbody* inner) {
    const Transform* top = outer->transform();
    for (const Transform* t = inner->transform()->parent(); t; t = t->parent())
        if (t == top) return true;
    return false;
}

// ----- Shapes -----------------------------------------------------------------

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
            const Vector3 full = Vector3::Scale(AbsV(key.dims), s);
            const btVector3 half(std::max(full.x * 0.5f, kMinSize), std::max(full.y * 0.5f, kMinSize),
                                 std::max(full.z * 0.5f, kMinSize));
            auto box = std::make_unique<btBoxShape>(half);
            box->setMargin(std::min(kBoxMargin, 0.25f * half[half.minAxis()]));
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
            const int axis = int(key.dims.z);
            const float across = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
            return std::make_unique<RingShape>(std::max(key.dims.x * across, kMinSize),
                                               std::max(key.dims.y * MaxOf(s), kMinSize), axis, key.segments);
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
            q[axis] -= std::clamp(p[axis], -cap->getHalfHeight(), cap->getHalfHeight());
            return q.length2() < cap->getRadius() * cap->getRadius();
        }
        default: return false;  // a mesh has no inside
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

// ----- Registry -------------------------------------------------------------

void PhysicsWorld::Impl::TakeOut(ColliderRec& c) {
    if (c.object) {
        world.removeCollisionObject(c.object.get());
        c.object.reset();
        wakeAll = true;
    }
    if (c.mode == Mode::Part && c.owner) {
        Detach(*c.owner);
        auto& parts = c.owner->parts;
        parts.erase(std::remove(parts.begin(), parts.end(), &c), parts.end());
    }
    c.mode = Mode::Out;
    c.owner = nullptr;
    c.posed = false;
}

void PhysicsWorld::Impl::PutIn(ColliderRec& c) {
    const btTransform pose = ColliderPose(*c.collider);
    int flags = 0;
    if (c.mode == Mode::Static) flags |= btCollisionObject::CF_STATIC_OBJECT;
    else flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    if (c.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    if (c.mode == Mode::Kinematic && !c.trigger) {
        // A body of its own, so that Bullet gives it the speed of its motion and it pushes.
        btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, c.shape.get());
        info.m_startWorldTransform = pose;
        auto body = std::make_unique<btRigidBody>(info);
        body->setCollisionFlags(flags);
        c.object = std::move(body);
    } else {
        c.object = std::make_unique<btCollisionObject>();
        c.object->setCollisionShape(c.shape.get());
        c.object->setCollisionFlags(flags);
        c.object->setWorldTransform(pose);
    }
    c.object->setInterpolationWorldTransform(pose);
    c.object->setRestitution(c.collider->bounciness);
    c.object->setFriction(c.collider->friction);
    c.object->setRollingFriction(c.collider->rollingFriction);
    c.object->setSpinningFriction(c.collider->rollingFriction);
    // A static collider rests for good: Bullet skips it next to sleeping bodies and
    // leaves its box alone (it is updated here when the collider is moved by hand).
    // What follows a transform is awake while it moves (see BeforeStep).
    if (c.mode == Mode::Static) c.object->forceActivationState(ISLAND_SLEEPING);
    c.movedSinceStep = true;
    c.node = Node{nullptr, &c};
    c.object->setUserPointer(&c.node);
    c.pose = pose;
    if (auto* body = btRigidBody::upcast(c.object.get()))
        world.addRigidBody(body, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    else
        world.addCollisionObject(c.object.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
}

void PhysicsWorld::Impl::Reshape(ColliderRec& c, const ShapeKey& key) {
    std::unique_ptr<btCollisionShape> shape = MakeShape(key, *c.collider);
    // What Bullet worked out for the old shape's pairs goes with it; the pairs
    // themselves stay, and meet again in this step.
    world.getPairCache()->cleanProxyFromPairs(c.object->getBroadphaseHandle(), &dispatcher);
    c.object->setCollisionShape(shape.get());
    c.shape = std::move(shape);
    c.key = key;
    c.posed = false;
    c.movedSinceStep = true;
    world.updateSingleAabb(c.object.get());
    if (c.mode != Mode::Static) c.object->activate(true);
}

void PhysicsWorld::Impl::Detach(BodyRec& b) {
    if (b.inWorld) {
        world.removeRigidBody(b.body.get());
        b.inWorld = false;
        wakeAll = true;
    }
    b.dirty = true;
}

void PhysicsWorld::Impl::Rebuild(BodyRec& b) {
    Detach(b);
    b.dirty = false;
    b.body.reset();
    b.compound.reset();
    if (!b.live || b.kinematic) return;

    btCollisionShape* shape = &emptyShape;
    const bool single = b.parts.size() == 1 && b.parts[0]->shape->isConvex();
    b.offset = single ? b.parts[0]->local : btTransform::getIdentity();
    if (single) {
        shape = b.parts[0]->shape.get();
    } else if (!b.parts.empty()) {
        b.compound = std::make_unique<btCompoundShape>(true, int(b.parts.size()));
        for (ColliderRec* p : b.parts) b.compound->addChildShape(p->local, p->shape.get());
        shape = b.compound.get();
    }
    const float mass = SafeMass(b.rb->mass);
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, Inertia(b, mass));
    info.m_startWorldTransform = b.pose * b.offset;
    b.body = std::make_unique<btRigidBody>(info);
    b.builtMass = mass;
    b.builtDrag = b.builtAngularDrag = -1.0f;  // a new Bullet body has no damping yet
    btRigidBody& body = *b.body;
    body.setInterpolationWorldTransform(b.pose * b.offset);
    if (!b.parts.empty()) {
        // A compound body answers with its first part's surface.
        body.setRestitution(b.parts[0]->collider->bounciness);
        body.setFriction(b.parts[0]->collider->friction);
        body.setRollingFriction(b.parts[0]->collider->rollingFriction);
        body.setSpinningFriction(b.parts[0]->collider->rollingFriction);
    }
    // Gravity is set per body each step (useGravity); no gyroscopic terms, so a
    // frozen axis stays still.
    body.setFlags(BT_DISABLE_WORLD_GRAVITY);
    body.setSleepingThresholds(kSleepSpeed, kSleepSpin);
    if (b.compound) body.setCollisionFlags(body.getCollisionFlags() | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK);
    if (single) {
        const float r = InnerRadius(*b.parts[0]);
        if (r > 0) {
            body.setCcdMotionThreshold(kCcdThresholdShare * r);
            body.setCcdSweptSphereRadius(kCcdSphereShare * r);
        }
    }
    b.node = Node{&b, nullptr};
    body.setUserPointer(&b.node);
    world.addRigidBody(&body, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    b.inWorld = true;
}

// ----- Sync -------------------------------------------------------------------

void PhysicsWorld::Impl::Sync() {
    for (auto& b : bodies) {
        const bool live = b->rb->gameObject()->activeInHierarchy();
        const bool kinematic = b->rb->isKinematic;
        if (live != b->live || kinematic != b->kinematic) {
            Detach(*b);
            b->live = live;
            b->kinematic = kinematic;
            b->hasKinematicPrev = false;
        }
    }
    for (auto& c : colliders) SyncCollider(*c);
    for (auto& b : bodies) {
        if (b->dirty) Rebuild(*b);
        if (b->body) SyncBodyPose(*b);
    }
}

void PhysicsWorld::Impl::SyncCollider(ColliderRec& c) {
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

    if (c.object) {
        const std::uint64_t version = col.transform()->poseVersion();
        const Vector3 center = CenterOf(col);
        if (c.posed && version == c.posedVersion && center == c.posedCenter) return;  // not moved
        c.posed = true;
        c.posedVersion = version;
        c.posedCenter = center;
        const btTransform pose = ColliderPose(col);
        if (!(pose == c.pose)) {
            c.pose = pose;
            c.object->setWorldTransform(pose);
            c.movedSinceStep = true;
            if (c.mode == Mode::Static) world.updateSingleAabb(c.object.get());
            else c.object->activate(true);
        }
    } else if (c.mode == Mode::Part) {
        // Its place in the body's frame.
        btTransform local;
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

// ----- The step ---------------------------------------------------------------

void PhysicsWorld::Impl::BeforeStep(float dt) {
    const btVector3 g = Bt(Physics::gravity());
    for (auto& bp : bodies) {
        BodyRec& b = *bp;
        Rigidbody& rb = *b.rb;
        if (b.live && b.kinematic) {
            // Its speed is the speed its transform moved at.
            const Transform* t = rb.transform();
            const btTransform now(Bt(t->rotation()), Bt(t->position()));
            btVector3 v(0, 0, 0), w(0, 0, 0);
            if (b.hasKinematicPrev) btTransformUtil::calculateVelocity(b.kinematicPrev, now, dt, v, w);
            b.kinematicPrev = now;
            b.hasKinematicPrev = true;
            rb.velocity_ = Sw(v);
            rb.angularVelocity_ = Sw(w);
            b.approachVelocity = b.hasStepVelocity ? b.stepVelocity : v;
            b.stepVelocity = v;
            b.hasStepVelocity = true;
            continue;
        }
        if (!b.body) {
            b.hasStepVelocity = false;
            continue;
        }
        btRigidBody& body = *b.body;
        const float mass = SafeMass(rb.mass);
        if (mass != b.builtMass) {
            body.setMassProps(mass, Inertia(b, mass));
            b.builtMass = mass;
        }
        const btVector3 factor(rb.freezeRotationX ? 0 : 1, rb.freezeRotationY ? 0 : 1, rb.freezeRotationZ ? 0 : 1);
        body.setAngularFactor(factor);
        const btVector3 gravity = rb.useGravity ? g : btVector3(0, 0, 0);
        if (gravity != body.getGravity()) body.activate(true);
        body.setGravity(gravity);
        if (rb.drag != b.builtDrag || rb.angularDrag != b.builtAngularDrag) {
            body.setDamping(1.0f - std::exp(-std::max(rb.drag, 0.0f)), 1.0f - std::exp(-std::max(rb.angularDrag, 0.0f)));
            b.builtDrag = rb.drag;
            b.builtAngularDrag = rb.angularDrag;
        }
        body.updateInertiaTensor();

        const btVector3 v = Bt(rb.velocity_ + rb.pendingAcceleration_ * dt + rb.pendingVelocityChange_);
        const btVector3 spin = body.getInvInertiaTensorWorld() * Bt(rb.pendingTorque_ * dt + rb.pendingAngularImpulse_);
        const btVector3 w = (Bt(rb.angularVelocity_ + rb.pendingAngularAcceleration_ * dt +
                                rb.pendingAngularVelocityChange_) + spin) * factor;
        rb.pendingAcceleration_ = rb.pendingVelocityChange_ = Vector3::zero();
        rb.pendingTorque_ = rb.pendingAngularImpulse_ = Vector3::zero();
        rb.pendingAngularAcceleration_ = rb.pendingAngularVelocityChange_ = Vector3::zero();
        // Asleep, it wakes when told to move (its speed reads zero while it sleeps),
        // or when something it may have rested on left the world.
        if (!body.isActive() && (wakeAll || v != body.getLinearVelocity() || w != body.getAngularVelocity()))
            body.activate(true);
        body.setLinearVelocity(v);
        body.setAngularVelocity(w);
        b.approachVelocity = b.hasStepVelocity ? b.stepVelocity : v;
        b.stepVelocity = v;
        b.hasStepVelocity = true;
    }
    wakeAll = false;
    for (auto& cp : colliders) {
        ColliderRec& c = *cp;
        if (c.mode == Mode::Out) {
            c.hasBox = c.hasPrevBox = false;
            continue;
        }
        // A collider that follows its transform sleeps once it has stood still
        // for a whole step (so that Bullet has seen its speed fall to zero): it
        // wakes nothing, and its box is not recomputed, until it moves again.
        const bool moved = c.movedSinceStep;
        if (c.object && c.mode != Mode::Static) {
            const btRigidBody* body = btRigidBody::upcast(c.object.get());
            const bool still = !body || (body->getLinearVelocity().isZero() && body->getAngularVelocity().isZero());
            if (!moved && still && c.object->isActive()) c.object->forceActivationState(ISLAND_SLEEPING);
        }
        c.movedSinceStep = false;
        // Where every collider's box is as the step starts (for the order of events);
        // one that only follows its transform and has not moved is where it was.
        if (c.object && !moved && c.hasBox) {
            c.prevCenter = c.center;
            c.hasPrevBox = true;
            continue;
        }
        btVector3 mn, mx;
        c.shape->getAabb(WorldPose(c), mn, mx);
        c.prevCenter = c.center;
        c.hasPrevBox = c.hasBox;
        c.center = (mn + mx) * 0.5f;
        c.half = (mx - mn) * 0.5f;
        c.hasBox = true;
    }
}

void PhysicsWorld::Impl::AfterStep() {
    for (auto& bp : bodies) {
        BodyRec& b = *bp;
        if (!b.body || !b.inWorld) continue;
        const btRigidBody& body = *b.body;
        b.rb->velocity_ = Sw(body.getLinearVelocity());
        b.rb->angularVelocity_ = Sw(body.getAngularVelocity());
        if (!body.isActive() && b.written) continue;  // asleep where it was left
        b.pose = body.getWorldTransform() * b.offset.inverse();
        Transform* t = b.rb->transform();
        t->SetPositionAndRotation(Sw(b.pose.getOrigin()), Sw(b.pose.getRotation()));
        b.writtenPosition = t->position();
        b.writtenRotation = t->rotation();
        b.written = true;
    }
}

PhysicsWorld::Impl::ColliderRec* PhysicsWorld::Impl::Resolve(const Node* node, int part) {
    if (!node) return nullptr;
    if (node->collider) return node->collider;
    const BodyRec* b = node->body;
    if (b->parts.empty()) return nullptr;
    if (!b->compound) return b->parts[0];
    return part >= 0 && part < int(b->parts.size()) ? b->parts[size_t(part)] : nullptr;
}

float PhysicsWorld::Impl::EntryTime(const ColliderRec& a, const ColliderRec& b) {
    if (!a.hasPrevBox || !b.hasPrevBox) return 0.0f;
    // a's box, moving relative to b over the last step, against b's box grown by a's.
    const btVector3 d = (a.center - a.prevCenter) - (b.center - b.prevCenter);
    const btVector3 start = a.center - d;
    const btVector3 grown = b.half + a.half;
    float t0, t1;
    if (!RayBox(start, d, b.center - grown, b.center + grown, t0, t1)) return 1.0f;
    return std::clamp(t0, -1.0f, 1.0f);
}

std::vector<PhysicsWorld::Impl::Contact> PhysicsWorld::Impl::NewContacts() {
    // Every pair with contact points in this step, gathered into buffers kept
    // from step to step (a step sees a few dozen pairs at most).
    size_t used = 0;
    auto pairOf = [&](ColliderRec* a, ColliderRec* b) -> TouchPair& {
        const PairKey key{a->seq, b->seq};
        for (size_t i = 0; i < used; ++i)
            if (pairs[i].key == key) return pairs[i];
        if (used == pairs.size()) pairs.emplace_back();
        TouchPair& p = pairs[used++];
        p.key = key;
        p.a = a;
        p.b = b;
        p.closest = Physics::kInfinity;
        p.points.clear();
        return p;
    };
    const int count = dispatcher.getNumManifolds();
    for (int i = 0; i < count; ++i) {
        const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        const int n = m->getNumContacts();
        if (n == 0) continue;
        const Node* n0 = static_cast<const Node*>(m->getBody0()->getUserPointer());
        const Node* n1 = static_cast<const Node*>(m->getBody1()->getUserPointer());
        for (int j = 0; j < n; ++j) {
            const btManifoldPoint& pt = m->getContactPoint(j);
            ColliderRec* c0 = Resolve(n0, pt.m_index0);
            ColliderRec* c1 = Resolve(n1, pt.m_index1);
            if (!c0 || !c1 || c0 == c1) continue;
            const bool swap = c1->seq < c0->seq;
            TouchPair& pair = swap ? pairOf(c1, c0) : pairOf(c0, c1);
            const float gap = pt.getDistance();
            pair.closest = std::min(pair.closest, gap);
            // Bullet's normal lies on body 1 and points to body 0.
            const btVector3 normal = swap ? -pt.m_normalWorldOnB : pt.m_normalWorldOnB;
            pair.points.push_back({Sw((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f), Sw(normal), gap});
        }
    }
    // In join order, so that ties below keep it.
    std::sort(pairs.begin(), pairs.begin() + std::ptrdiff_t(used),
              [](const TouchPair& x, const TouchPair& y) { return x.key < y.key; });
    still.clear();
    std::vector<Contact> fresh;
    for (size_t i = 0; i < used; ++i) {
        const TouchPair& pair = pairs[i];
        const bool was = std::binary_search(touching.begin(), touching.end(), pair.key);
        const float touch = pair.a->trigger || pair.b->trigger ? kTriggerTouch : kSolidTouch;
        if (!was && pair.closest > touch) continue;
        still.push_back(pair.key);  // in key order, as `touching` must be
        if (was) continue;
        // The points that touch (not the ones Bullet keeps in case the pair closes in).
        std::vector<ContactPoint> points;
        for (const ContactPoint& p : pair.points)
            if (p.separation <= touch) points.push_back(p);
        fresh.push_back({pair.a, pair.b, EntryTime(*pair.a, *pair.b), std::move(points)});
    }
    touching.swap(still);
    // In the order they happened along the way; ties in join order.
    std::stable_sort(fresh.begin(), fresh.end(), [](const Contact& x, const Contact& y) { return x.entry < y.entry; });
    return fresh;
}

void PhysicsWorld::Impl::Notify(const ColliderRec& self, const ColliderRec& other, bool trigger,
                                const std::vector<ContactPoint>& points, bool flipNormals) {
    Collision collision;
    if (!trigger) {
        collision.collider = other.collider;
        collision.gameObject = other.collider->gameObject();
        collision.kind = other.collider->kind();
        collision.contacts = points;
        if (flipNormals)
            for (ContactPoint& p : collision.contacts) p.normal = -p.normal;
        const btVector3 mine = self.owner ? self.owner->approachVelocity : btVector3(0, 0, 0);
        const btVector3 theirs = other.owner ? other.owner->approachVelocity : btVector3(0, 0, 0);
        collision.relativeVelocity = Sw(theirs - mine);
    }
    auto tell = [&](GameObject* go) {
        for (Behaviour* b : go->GetComponents<Behaviour>()) {
            if (!BehaviourHooks::started(*b) || !b->isActiveAndEnabled()) continue;
            if (trigger) BehaviourHooks::TriggerEnter(*b, *other.collider);
            else BehaviourHooks::CollisionEnter(*b, collision);
        }
    };
    GameObject* go = self.collider->gameObject();
    tell(go);
    if (self.owner && self.owner->rb->gameObject() != go) tell(self.owner->rb->gameObject());
}

void PhysicsWorld::Impl::Deliver(const std::vector<Contact>& contacts) {
    for (const Contact& c : contacts) {
        const bool trigger = c.a->trigger || c.b->trigger;
        Notify(*c.a, *c.b, trigger, c.points, false);
        Notify(*c.b, *c.a, trigger, c.points, true);
    }
}

// ---------------------------------------------------------------------------
// PhysicsWorld
// ---------------------------------------------------------------------------

PhysicsWorld::PhysicsWorld(Scene&) : impl_(std::make_unique<Impl>()) {}

PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::Step(float dt) {
    Impl& w = *impl_;
    w.Sync();
    w.BeforeStep(dt);
    w.world.stepSimulation(dt, 0);
    w.AfterStep();
    w.Deliver(w.NewContacts());
}

void PhysicsWorld::EndOfFrame() {
    // Bullet is brought in line with the scene when it is next used (a step or a
    // ray cast); only meshes that lost their last collider are let go here.
    Impl& w = *impl_;
    if (!w.meshesMayBeUnused) return;
    w.meshesMayBeUnused = false;
    std::set<const CollisionMesh*> used;
    for (auto& c : w.colliders)
        if (c->key.mesh) used.insert(c->key.mesh);
    for (auto it = w.meshes.begin(); it != w.meshes.end();) {
        if (used.count(it->first)) ++it;
        else it = w.meshes.erase(it);
    }
}

void PhysicsWorld::Add(Rigidbody* rb) {
    Impl& w = *impl_;
    if (w.bodyOf.count(rb)) return;
    auto rec = std::make_unique<Impl::BodyRec>();
    rec->rb = rb;
    rec->seq = w.nextSeq++;
    w.bodyOf[rb] = rec.get();
    w.bodies.push_back(std::move(rec));
}

void PhysicsWorld::Remove(Rigidbody* rb) {
    Impl& w = *impl_;
    Impl::BodyRec* rec = w.FindBody(rb);
    if (!rec) return;
    for (auto& c : w.colliders)
        if (c->owner == rec) w.TakeOut(*c);
    w.Detach(*rec);
    rec->body.reset();
    rec->compound.reset();
    w.bodyOf.erase(rb);
    w.bodies.erase(std::find_if(w.bodies.begin(), w.bodies.end(), [&](auto& b) { return b.get() == rec; }));
}

void PhysicsWorld::Add(Collider* collider) {
    Impl& w = *impl_;
    if (w.colliderOf.count(collider)) return;
    auto rec = std::make_unique<Impl::ColliderRec>();
    rec->collider = collider;
    rec->seq = w.nextSeq++;
    w.colliderOf[collider] = rec.get();
    w.colliders.push_back(std::move(rec));
}

void PhysicsWorld::Remove(Collider* collider) {
    Impl& w = *impl_;
    auto it = w.colliderOf.find(collider);
    if (it == w.colliderOf.end()) return;
    Impl::ColliderRec* rec = it->second;
    w.TakeOut(*rec);
    if (rec->key.mesh) w.meshesMayBeUnused = true;
    w.colliderOf.erase(it);
    w.colliders.erase(std::find_if(w.colliders.begin(), w.colliders.end(), [&](auto& c) { return c.get() == rec; }));
}

bool PhysicsWorld::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask, bool hitTriggers) {
    Impl& w = *impl_;
    w.Sync();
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
        if (!RayBox(origin, dir, mn, mx, t0, t1)) continue;
        t0 = std::max(t0, 0.0f);
        t1 = std::min(t1, best);
        if (t0 > t1) continue;
        if (w.Contains(c, pose, origin)) continue;
        // Cast only across the collider's box: a short segment keeps Bullet's
        // answer precise however long the ray.
        const float from = std::max(t0 - 0.01f, 0.0f);
        const float to = std::min(t1 + 0.01f, best + 0.01f);
        const btVector3 a = origin + dir * from, b = origin + dir * to;
        btCollisionWorld::ClosestRayResultCallback result(a, b);
        result.m_flags = btTriangleRaycastCallback::kF_FilterBackfaces | btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
        const btCollisionObject* object = c.object ? c.object.get() : c.owner->body.get();
        btCollisionWorld::rayTestSingle(btTransform(btQuaternion::getIdentity(), a),
                                        btTransform(btQuaternion::getIdentity(), b),
                                        const_cast<btCollisionObject*>(object), c.shape.get(), pose, result);
        if (!result.hasHit()) continue;
        const float distance = from + result.m_closestHitFraction * (to - from);
        if (distance > best || (found && distance == best)) continue;
        best = distance;
        found = true;
        btVector3 normal = result.m_hitNormalWorld;
        if (normal.length2() > 0) normal.normalize();
        if (normal.dot(dir) > 0) normal = -normal;
        hit.point = ray.origin + ray.direction * distance;
        hit.normal = Sw(normal);
        hit.distance = distance;
        hit.collider = c.collider;
    }
    return found;
}

}  // namespace swish
