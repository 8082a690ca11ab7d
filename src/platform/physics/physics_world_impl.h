#pragma once
// The inside of PhysicsWorld, shared by the files that make it up: what the
// world knows of each Rigidbody and collider, and the Bullet objects it keeps.
//
// The work is split by concept, one file each: joining and leaving the world
// (registry), bringing Bullet in line with the scene before a step (sync),
// Bullet shapes made from colliders (shapes), the step itself (step), the
// step's new contacts and their events (contacts) and ray casts (raycast);
// physics_world.cpp makes the world and holds its public calls. Only these
// files include Bullet.

#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btSphereBoxCollisionAlgorithm.h>
#include <BulletCollision/CollisionShapes/btEmptyShape.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/physics/collider.h"
#include "platform/physics/collision_mesh.h"
#include "platform/physics/contact_point.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_world.h"

namespace swish {

static_assert(sizeof(Vector3) == 3 * sizeof(btScalar), "mesh vertices are handed to Bullet as they are");

// Our types in Bullet's form and back, and small sums on them.
namespace bullet_form {

inline btVector3 Bt(const Vector3& v) { return btVector3(v.x, v.y, v.z); }
inline btQuaternion Bt(const Quaternion& q) { return btQuaternion(q.x, q.y, q.z, q.w); }
inline Vector3 Sw(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline Quaternion Sw(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }
inline Vector3 AbsV(const Vector3& v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }
inline float MaxOf(const Vector3& v) { return std::max(v.x, std::max(v.y, v.z)); }
inline float SafeMass(float m) { return m > 1e-6f ? m : 1e-6f; }

}  // namespace bullet_form

// How much of itself a collider's scale may change before its shape is remade.
constexpr float kScaleDrift = 1e-3f;

struct PhysicsWorld::Impl {
    struct BodyRec;
    struct ColliderRec;

    // What a Bullet collision object stands for (its user pointer).
    struct Node {
        BodyRec* body = nullptr;          // a dynamic body: all its solid colliders
        ColliderRec* collider = nullptr;  // one collider in an object of its own
        // What PairAllowed asks of it, set as it joins the world (its role
        // cannot change while it is in; its layer is read as it stands).
        const Rigidbody* rb = nullptr;          // the body it belongs to
        const GameObject* layered = nullptr;    // whose layer it collides on
        bool meets = false;    // false: a body with no solid part, which meets nothing
        bool trigger = false;
        bool dynamic = false;  // moved by the simulation
        bool moves = false;    // belongs to a Rigidbody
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

    // Everything of a collider that its role, shape and place in the world are
    // worked out from, read straight from its fields and its transform's
    // counter. While it reads the same as last time (and no body changed its
    // role), the collider is where and what it was: Sync passes it over.
    struct Look {
        std::uint64_t pose = 0;       // its transform's poseVersion()
        std::uint64_t structure = 0;  // GameObject::structureVersion(): the body it belongs to
        Vector3 center;
        Vector3 dims;                 // box size; sphere, capsule or ring radius, height or tube
        int direction = 0;            // capsule direction; ring axis
        int segments = 0;             // ring
        const CollisionMesh* mesh = nullptr;
        bool enabled = false;
        bool active = false;
        bool trigger = false;
    };

    struct ColliderRec {
        Collider* collider = nullptr;
        // Its object and transform, which are its for life, and its class's kind.
        const GameObject* gameObject = nullptr;
        const Transform* transform = nullptr;
        ColliderKind kind = ColliderKind::Box;
        long long seq = 0;  // join order: the order everything is visited in
        Look seen;              // what it was last brought in line from
        bool hasSeen = false;   // false: look at it in full next time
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
        bool roleChanged = false;  // came alive, went out or turned kinematic since the last look
        std::vector<ColliderRec*> parts;  // solid colliders, in join order (= compound child order)
        std::unique_ptr<btCompoundShape> compound;
        std::unique_ptr<btRigidBody> body;
        bool inWorld = false;
        Node node;
        btTransform pose = btTransform::getIdentity();  // the Rigidbody object's pose between steps
        // Where Bullet's body sits in that frame: a body of one collider is centred
        // on it (so it can be swept against tunnelling); otherwise at the origin.
        btTransform offset = btTransform::getIdentity();
        btTransform offsetInverse = btTransform::getIdentity();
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
        std::uint64_t kinematicPrevVersion = 0;  // its transform's poseVersion() at kinematicPrev
        bool hasKinematicPrev = false;
        // The speed of standing still at kinematicPrev for a step of standingDt
        // (not quite zero: turning the pose into a turn and back rounds).
        btVector3 standingVelocity{0, 0, 0}, standingSpin{0, 0, 0};
        float standingDt = 0.0f;
        bool hasStandingSpeed = false;
    };

    // The triangles of one CollisionMesh in Bullet's form, shared by its colliders.
    struct MeshEntry {
        std::shared_ptr<const CollisionMesh> data;
        std::vector<int> indices;  // wound the other way round: Bullet's front is our back
        std::unique_ptr<btTriangleIndexVertexArray> array;
        std::unique_ptr<btBvhTriangleMeshShape> shape;
    };

    // Whether two collision objects may touch at all (layers, triggers, same body)
    // (physics_world_contacts.cpp).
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

    // Bullet's world, but a body asleep and standing still is not damped or
    // carried forward before the step: damping leaves its zero speed at zero,
    // and the pose carried forward is read only for bodies that are awake (one
    // that wakes within the step has its motion worked out again when it moves).
    // The damping itself is Bullet's, with its powers of (1 - damping) kept from
    // step to step: every ball shares a handful of drags and one step length.
    class DynamicsWorld : public btDiscreteDynamicsWorld {
    public:
        using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

    protected:
        void predictUnconstraintMotion(btScalar dt) override;  // physics_world_step.cpp

    private:
        // What a speed is multiplied by over a step of dt under this damping.
        btScalar DampingOver(btScalar damping, btScalar dt);
        struct Damping {
            btScalar damping = -1, dt = 0, factor = 1;
        };
        Damping dampings_[4];
        int nextDamping_ = 0;  // the entry a new damping takes, round the four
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
    // Bullet's collision configuration with pools sized for a level (physics_world.cpp).
    static btDefaultCollisionConstructionInfo PoolSizes();
    static btSphereBoxCollisionAlgorithm::CreateFunc SwappedCreateFunc();

    // ----- Joining and leaving the world (physics_world_registry.cpp) -----
    BodyRec* FindBody(const Rigidbody* rb) const;
    void TakeOut(ColliderRec& c);
    void PutIn(ColliderRec& c);
    void Reshape(ColliderRec& c, const ShapeKey& key);
    // An axis-aligned box in the world.
    struct Box {
        btVector3 min{0, 0, 0}, max{0, 0, 0};
    };
    static Box BoxOf(const btCollisionObject& o);
    // Wakes the sleeping dynamic bodies whose boxes meet either box: where a
    // static collider reached before it moved or changed, and where it reaches now.
    void WakeBodiesTouching(const Box& before, const Box& after);
    void Detach(BodyRec& b);
    void Rebuild(BodyRec& b);

    // ----- Bringing Bullet in line with the scene (physics_world_sync.cpp) -----
    void Sync();
    // Whether a collider reads as it did at the last look, transform and all
    // (the few instructions most colliders take each step).
    bool AsItWas(ColliderRec& c, std::uint64_t structure);
    // Passes over a collider that reads as it did at the last look, only
    // places one that merely moved, and brings any other in line in full:
    // its role, its shape and its place.
    void SyncCollider(ColliderRec& c, std::uint64_t structure);
    static bool SameMakeup(const ColliderRec& c);  // all it last read but its transform's counter
    bool SameBody(const ColliderRec& c, std::uint64_t structure) const;  // still under the body it was, in its role
    void BringInLine(ColliderRec& c);
    void SyncPose(ColliderRec& c);
    void SyncBodyPose(BodyRec& b);

    // ----- Shapes (physics_world_shapes.cpp) -----
    ShapeKey KeyOf(const Collider& c) const;
    static Look LookOf(const ColliderRec& c, std::uint64_t structure);
    std::unique_ptr<btCollisionShape> MakeShape(const ShapeKey& key, const Collider& c);
    // Gives `shape` (made from `from`) the size `to` asks for where it is, when
    // only sizes differ and its kind can be resized; false when it must be made anew.
    static bool ResizeInPlace(btCollisionShape& shape, const ShapeKey& from, const ShapeKey& to);
    static Vector3 CenterOf(const Collider& c);
    MeshEntry& MeshFor(const std::shared_ptr<const CollisionMesh>& mesh);
    btTransform ColliderPose(const Collider& c) const;
    btTransform WorldPose(const ColliderRec& c) const;
    btVector3 Inertia(const BodyRec& b, float mass) const;
    static float InnerRadius(const ColliderRec& c);

    // ----- The step (physics_world_step.cpp) -----
    void BeforeStep(float dt);
    void AfterStep();

    // ----- Contacts and their events (physics_world_contacts.cpp) -----
    static bool LabelCompoundParts(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                                   const btCollisionObjectWrapper* w1, int, int);
    std::vector<Contact> NewContacts();
    void Deliver(const std::vector<Contact>& contacts);
    static void Notify(const ColliderRec& self, const ColliderRec& other, bool trigger,
                       const std::vector<ContactPoint>& points, bool flipNormals);
    static float EntryTime(const ColliderRec& a, const ColliderRec& b);
    static ColliderRec* Resolve(const Node* node, int part);

    // ----- Ray casts (physics_world_raycast.cpp) -----
    // A line origin + t·dir against an axis-aligned box: the t where it enters and
    // leaves (either may be negative), false when it misses.
    static bool RayBox(const btVector3& origin, const btVector3& dir, const btVector3& mn, const btVector3& mx,
                       float& t0, float& t1);
    static bool Contains(const ColliderRec& c, const btTransform& pose, const btVector3& point);

    btDefaultCollisionConfiguration config{PoolSizes()};
    btSphereBoxCollisionAlgorithm::CreateFunc sphereBox;
    btSphereBoxCollisionAlgorithm::CreateFunc boxSphere = SwappedCreateFunc();
    Dispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    DynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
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
    bool rolesChanged = false;  // a body came alive, went out or turned kinematic: its colliders are looked at
    bool meshesMayBeUnused = false;  // a mesh collider left or changed its mesh
    long long nextSeq = 1;
};

}  // namespace swish
