/*
 * Sums the pushes and twists a body gets between steps into pending fields, leaving its velocities
 * alone. For a dynamic body, PhysicsWorld's BeforeStep scales the per-step sums by dt, adds the
 * at-once ones whole and then zeroes them, so several calls before one step add up. Attaching and
 * detaching enter the body in the scene's PhysicsWorld and take it out.
 */
#include "platform/physics/rigidbody.h"

#include "platform/physics/physics_world.h"
#include "platform/scene/scene.h"

namespace swish {

namespace {
// The mass forces divide by: never zero.
float SafeMass(float m) { return m > 1e-6f ? m : 1e-6f; }
}  // namespace

Rigidbody::Rigidbody(const Rigidbody& other)
    : Component(other),
      mass(other.mass),
      isKinematic(other.isKinematic),
      useGravity(other.useGravity),
      drag(other.drag),
      angularDrag(other.angularDrag),
      freezeRotationX(other.freezeRotationX),
      freezeRotationY(other.freezeRotationY),
      freezeRotationZ(other.freezeRotationZ) {}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    if (isKinematic) return;
    switch (mode) {
        // With mass 2, a force of 10 adds 5 here, which a 0.02 s step turns into 0.1 units/s; as
        // an Impulse the same 10 gives 5 units/s.
        case ForceMode::Force: pendingAcceleration_ += force / SafeMass(mass); break;
        case ForceMode::Acceleration: pendingAcceleration_ += force; break;
        case ForceMode::Impulse: pendingVelocityChange_ += force / SafeMass(mass); break;
        case ForceMode::VelocityChange: pendingVelocityChange_ += force; break;
    }
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
    if (isKinematic) return;
    switch (mode) {
        // Kept undivided: BeforeStep multiplies it by the inverse world inertia.
        case ForceMode::Force: pendingTorque_ += torque; break;
        case ForceMode::Acceleration: pendingAngularAcceleration_ += torque; break;
        case ForceMode::Impulse: pendingAngularImpulse_ += torque; break;
        case ForceMode::VelocityChange: pendingAngularVelocityChange_ += torque; break;
    }
}

void Rigidbody::OnAttached() { scene()->GetSystem<PhysicsWorld>().Add(this); }

void Rigidbody::OnDetached() {
    if (auto* world = scene()->FindSystem<PhysicsWorld>()) world->Remove(this);
}

}  // namespace swish
