// The physics world made and let go, and the calls the frame loop makes on it
// that belong to no single part of the work (see physics_world_impl.h for the parts).

#include "platform/physics/physics_world_impl.h"

#include <set>

namespace swish {

using namespace bullet_form;

namespace {

// Bullet keeps pools of contact manifolds and of pair algorithms, 4,096 of each
// by default (4.4 MB, every page written at start). A level has a few dozen
// colliders and seldom more than a hundred pairs near each other; past a full
// pool Bullet simply takes from the heap.
constexpr int kManifoldPool = 256;
constexpr int kAlgorithmPool = 256;

// How long (s) a body stays that slow before it falls asleep. Bullet's own two
// seconds keep a ball that has come to rest on the floor awake, and costing,
// for a hundred steps more; half a second is still long enough to tell a ball at
// the top of its bounce from one at rest.
constexpr float kRestBeforeSleep = 0.5f;

}  // namespace

btDefaultCollisionConstructionInfo PhysicsWorld::Impl::PoolSizes() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = kManifoldPool;
    info.m_defaultMaxCollisionAlgorithmPoolSize = kAlgorithmPool;
    return info;
}

// The sphere–box algorithm for pairs that come box first.
btSphereBoxCollisionAlgorithm::CreateFunc PhysicsWorld::Impl::SwappedCreateFunc() {
    btSphereBoxCollisionAlgorithm::CreateFunc f;
    f.m_swapped = true;
    return f;
}

PhysicsWorld::Impl::Impl() {
    // Bullet keeps its contact hook and the rest before a body sleeps once for the
    // whole process, shared by the worlds of every game: set once, by whichever
    // world comes first, before any world steps.
    static const bool processWide =
        (gContactAddedCallback = LabelCompoundParts, gDeactivationTime = kRestBeforeSleep, true);
    (void)processWide;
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

// ---------------------------------------------------------------------------
// PhysicsWorld
// ---------------------------------------------------------------------------

PhysicsWorld::PhysicsWorld(Scene&) : impl_(std::make_unique<Impl>()) {}

PhysicsWorld::~PhysicsWorld() = default;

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

}  // namespace swish
