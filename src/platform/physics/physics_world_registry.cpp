// Joining and leaving the world: what a collider is to Bullet (an object of its
// own, or a part of its dynamic body's shape), put in and taken out as colliders
// and bodies come, go and change their role, and a dynamic body rebuilt from its
// parts. Nothing is taken out and put back for a change of size alone.

#include "platform/physics/physics_world_impl.h"

#include "platform/physics/rigidbody.h"
#include "platform/scene/game_object.h"

namespace swish {

using namespace bullet_form;

namespace {

// A fast body (moving more than this share of its inner radius r in one step)
// is swept with a sphere of this share of that radius, so it cannot tunnel.
// Slower than that, a ball sinks at most r/2 into what it meets before the
// step sees it: far less than its own thickness, so it cannot pass through,
// and shallow enough that pushing it back out does not throw it off its line
// (at a whole radius a ball dropping through a ring could be knocked aside).
constexpr float kCcdThresholdShare = 0.5f;
constexpr float kCcdSphereShare = 1.0f;
// A dynamic body slower than these (units/s, rad/s) for half a second (see
// kRestBeforeSleep in physics_world.cpp) falls asleep: it costs nothing until
// something touches it, pushes it or sets its speed. Low enough that a slowly
// rolling ball rolls on (a ball on the court's floor slows to a stop: see
// Collider::rollingFriction).
constexpr float kSleepSpeed = 0.05f;
constexpr float kSleepSpin = 0.15f;

}  // namespace

PhysicsWorld::Impl::BodyRec* PhysicsWorld::Impl::FindBody(const Rigidbody* rb) const {
    auto it = bodyOf.find(rb);
    return it == bodyOf.end() ? nullptr : it->second;
}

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
    c.hasSeen = false;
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
    c.node = Node{nullptr, &c, c.owner ? c.owner->rb : nullptr, c.gameObject, true, c.trigger,
                  c.mode == Mode::BodyTrigger, c.owner != nullptr};
    c.object->setUserPointer(&c.node);
    c.pose = pose;
    if (auto* body = btRigidBody::upcast(c.object.get()))
        world.addRigidBody(body, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    else
        world.addCollisionObject(c.object.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
}

void PhysicsWorld::Impl::Reshape(ColliderRec& c, const ShapeKey& key) {
    const Box before = c.mode == Mode::Static ? BoxOf(*c.object) : Box{};
    // What Bullet worked out for the old shape's pairs goes with it; the pairs
    // themselves stay, and meet again in this step.
    world.getPairCache()->cleanProxyFromPairs(c.object->getBroadphaseHandle(), &dispatcher);
    if (!ResizeInPlace(*c.shape, c.key, key)) c.shape = MakeShape(key, *c.collider);
    c.object->setCollisionShape(c.shape.get());
    c.key = key;
    c.posed = false;
    c.movedSinceStep = true;
    world.updateSingleAabb(c.object.get());
    if (c.mode == Mode::Static) WakeBodiesTouching(before, BoxOf(*c.object));
    else c.object->activate(true);
}

PhysicsWorld::Impl::Box PhysicsWorld::Impl::BoxOf(const btCollisionObject& o) {
    Box box;
    o.getCollisionShape()->getAabb(o.getWorldTransform(), box.min, box.max);
    return box;
}

void PhysicsWorld::Impl::WakeBodiesTouching(const Box& before, const Box& after) {
    // Bullet looks at no pair of two resting objects, and a static collider
    // always rests: what sleeps where it reached or now reaches must wake, to
    // feel it or to find it gone.
    for (auto& b : bodies) {
        if (!b->body || !b->inWorld || b->body->isActive()) continue;
        const Box body = BoxOf(*b->body);
        if (TestAabbAgainstAabb2(before.min, before.max, body.min, body.max) ||
            TestAabbAgainstAabb2(after.min, after.max, body.min, body.max))
            b->body->activate(true);
    }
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
    b.offsetInverse = b.offset.inverse();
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
    b.node = Node{&b, nullptr, b.rb, b.rb->gameObject(), !b.parts.empty(), false, true, true};
    body.setUserPointer(&b.node);
    world.addRigidBody(&body, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    b.inWorld = true;
}

// ----- The registry, kept by the components' attach and detach hooks -----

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
    rec->gameObject = collider->gameObject();
    rec->transform = collider->transform();
    rec->kind = collider->kind();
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

}  // namespace swish
