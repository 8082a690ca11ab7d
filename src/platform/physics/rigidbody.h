#pragma once
// A body the physics world moves: mass, velocity, gravity, forces, spin.
//
// Units: world units (metres), seconds, kilograms. Velocity in units/s; angular
// velocity in radians/s about the world axes; force in newtons (kg·units/s²);
// torque in newton-units.
//
// Dynamic (isKinematic false): the simulation moves it, and after every 0.02 s
// step its pose is written to its transform. Its colliders (on its object, and on
// children with no Rigidbody of their own) form one rigid shape; the body's layer
// decides what that shape collides with. With one collider the body turns about
// that collider's centre and is swept each step, so that even a fast ball cannot
// pass through a thin board; with several it turns about the object's origin and
// is not swept. Moving its transform by hand teleports it.
// Kinematic: it follows its transform. Each step its colliders move to where the
// transform now is, at the speed that motion takes, and push dynamic bodies
// aside; forces do not act on it. velocity() then reads that speed.
//
// Removing the component or deactivating its object takes it out of the world by
// the end of the frame; its colliders then become static (or join a body further up).

#include "platform/math/vector3.h"
#include "platform/scene/component.h"

namespace swish {

// How AddForce and AddTorque read their vector. Every mode takes effect when the
// next step starts (velocity() does not change before then).
enum class ForceMode {
    Force,           // newtons, acting through the next step: Δv = F·dt/m
    Acceleration,    // units/s², through the next step whatever the mass: Δv = a·dt
    Impulse,         // newton-seconds, all at once: Δv = F/m
    VelocityChange,  // units/s, all at once whatever the mass: Δv = F
};

class Rigidbody : public Component {
public:
    Rigidbody() = default;
    // A copy has the same settings and starts at rest, with nothing pending.
    Rigidbody(const Rigidbody& other);

    float mass = 1.0f;            // kg; values below 1e-6 count as 1e-6
    bool isKinematic = false;
    bool useGravity = true;
    // 1/s: left alone, speed falls as e^(−drag·t) (and spin as e^(−angularDrag·t)).
    float drag = 0.0f;
    float angularDrag = 0.05f;
    // A frozen axis (world x, y or z) takes no turn: torques and contacts do not
    // spin the body about it, and angular velocity along it reads zero.
    bool freezeRotationX = false;
    bool freezeRotationY = false;
    bool freezeRotationZ = false;
    void SetFreezeRotation(bool freeze) { freezeRotationX = freezeRotationY = freezeRotationZ = freeze; }

    Vector3 velocity() const { return velocity_; }
    void SetVelocity(const Vector3& v) { velocity_ = v; }
    Vector3 angularVelocity() const { return angularVelocity_; }
    void SetAngularVelocity(const Vector3& w) { angularVelocity_ = w; }
    // Whether physics has put the body to sleep after the last step: it has been
    // at rest for a moment, reads zero speed and costs nothing until something
    // touches it, pushes it or sets its speed.
    bool isSleeping() const { return sleeping_; }

    // Pushes the body through its centre of mass (see ForceMode). Ignored while kinematic.
    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    // Spins the body about its centre of mass. Torque and angular impulse go through
    // the body's inertia (taken from its colliders when the step starts);
    // Acceleration and VelocityChange do not. Ignored while kinematic.
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);

protected:
    void OnAttached() override;
    void OnDetached() override;

private:
    friend class PhysicsWorld;

    Vector3 velocity_;
    Vector3 angularVelocity_;
    bool sleeping_ = false;
    // What AddForce and AddTorque left for the next step.
    Vector3 pendingAcceleration_;         // units/s², for the whole step (F/m + a)
    Vector3 pendingVelocityChange_;       // units/s, at once (J/m + Δv)
    Vector3 pendingTorque_;               // N·units, for the whole step
    Vector3 pendingAngularImpulse_;       // N·units·s, at once
    Vector3 pendingAngularAcceleration_;  // rad/s², for the whole step
    Vector3 pendingAngularVelocityChange_;// rad/s, at once
};

}  // namespace swish
