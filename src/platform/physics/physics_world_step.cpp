// One step: the bodies' settings, speeds and pending forces handed to Bullet,
// the boxes every collider starts the step in (for the order of its events),
// Bullet's step, and the dynamic bodies' poses and speeds written back.

#include "platform/physics/physics_world_impl.h"

#include <LinearMath/btTransformUtil.h>

#include "platform/physics/rigidbody.h"
#include "platform/scene/game_object.h"

namespace swish {

using namespace bullet_form;

void PhysicsWorld::Impl::BeforeStep(float dt) {
    const btVector3 g = Bt(Physics::gravity());
    for (auto& bp : bodies) {
        BodyRec& b = *bp;
        Rigidbody& rb = *b.rb;
        rb.sleeping_ = false;  // until the step says otherwise
        if (b.live && b.kinematic) {
            // Its speed is the speed its transform moved at.
            const Transform* t = rb.transform();
            const std::uint64_t version = t->poseVersion();
            btVector3 v(0, 0, 0), w(0, 0, 0);
            if (b.hasKinematicPrev && version == b.kinematicPrevVersion) {
                // Standing where it stood: the speed of no motion from there, worked out once.
                if (!b.hasStandingSpeed || b.standingDt != dt) {
                    btTransformUtil::calculateVelocity(b.kinematicPrev, b.kinematicPrev, dt, b.standingVelocity,
                                                       b.standingSpin);
                    b.standingDt = dt;
                    b.hasStandingSpeed = true;
                }
                v = b.standingVelocity;
                w = b.standingSpin;
            } else {
                const btTransform now(Bt(t->rotation()), Bt(t->position()));
                if (b.hasKinematicPrev) btTransformUtil::calculateVelocity(b.kinematicPrev, now, dt, v, w);
                b.kinematicPrev = now;
                b.kinematicPrevVersion = version;
                b.hasKinematicPrev = true;
                b.hasStandingSpeed = false;
            }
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
            body.updateInertiaTensor();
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
        // Its inertia about the world's axes is up to date: Bullet works it out
        // again whenever it moves the body, and so does a teleport (SyncBodyPose).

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
        if (c.object && c.mode != Mode::Static && !moved && c.object->isActive()) {
            const btRigidBody* body = btRigidBody::upcast(c.object.get());
            const bool still = !body || (body->getLinearVelocity().isZero() && body->getAngularVelocity().isZero());
            if (still) c.object->forceActivationState(ISLAND_SLEEPING);
        }
        c.movedSinceStep = false;
        // Where every collider's box is as the step starts (for the order of events);
        // one that only follows its transform and has not moved is where it was,
        // and so is a part of a body that sleeps (whatever moves the body or
        // changes the part wakes it or builds it anew).
        const bool resting = c.mode == Mode::Part && c.owner->body && !c.owner->body->isActive();
        if (((c.object && !moved) || resting) && c.hasBox) {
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

btScalar PhysicsWorld::Impl::DynamicsWorld::DampingOver(btScalar damping, btScalar dt) {
    for (const Damping& d : dampings_)
        if (d.damping == damping && d.dt == dt) return d.factor;
    Damping& d = dampings_[nextDamping_];
    nextDamping_ = (nextDamping_ + 1) % int(std::size(dampings_));
    d = {damping, dt, btPow(btScalar(1) - damping, dt)};
    return d.factor;
}

void PhysicsWorld::Impl::DynamicsWorld::predictUnconstraintMotion(btScalar dt) {
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        btRigidBody* body = m_nonStaticRigidBodies[i];
        if (body->isStaticOrKinematicObject()) continue;
        if (!body->isActive() && body->getLinearVelocity().isZero() && body->getAngularVelocity().isZero()) continue;
        // Bullet's applyDamping, the same products (our bodies take no
        // "additional damping"), with the powers looked up.
        body->setLinearVelocity(body->getLinearVelocity() * DampingOver(body->getLinearDamping(), dt));
        body->setAngularVelocity(body->getAngularVelocity() * DampingOver(body->getAngularDamping(), dt));
        body->predictIntegratedTransform(dt, body->getInterpolationWorldTransform());
    }
}

void PhysicsWorld::Impl::AfterStep() {
    for (auto& bp : bodies) {
        BodyRec& b = *bp;
        if (!b.body || !b.inWorld) continue;
        const btRigidBody& body = *b.body;
        b.rb->velocity_ = Sw(body.getLinearVelocity());
        b.rb->angularVelocity_ = Sw(body.getAngularVelocity());
        b.rb->sleeping_ = !body.isActive();
        if (!body.isActive() && b.written) continue;  // asleep where it was left
        b.pose = body.getWorldTransform() * b.offsetInverse;
        Transform* t = b.rb->transform();
        t->SetPositionAndRotation(Sw(b.pose.getOrigin()), Sw(b.pose.getRotation()));
        b.writtenPosition = t->position();
        b.writtenRotation = t->rotation();
        b.written = true;
    }
}

void PhysicsWorld::Step(float dt) {
    Impl& w = *impl_;
    w.Sync();
    w.BeforeStep(dt);
    w.world.stepSimulation(dt, 0);
    w.AfterStep();
    w.Deliver(w.NewContacts());
}

}  // namespace swish
