#pragma once
// A rotation as a unit quaternion (x, y, z vector part, w scalar part).
//
// Euler angles are degrees applied z first, then x, then y, all about the world axes
// of the moment: q = qy * qx * qz. Read-back Euler angles lie in [0, 360) each, with
// x (the pitch) kept within [0, 90] or [270, 360).

#include "platform/math/vector3.h"

namespace swish {

struct Quaternion {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    static constexpr Quaternion identity() { return {0.0f, 0.0f, 0.0f, 1.0f}; }

    // Rotation by z degrees about z, then x about x, then y about y.
    static Quaternion Euler(float x, float y, float z);
    static Quaternion Euler(Vector3 euler) { return Euler(euler.x, euler.y, euler.z); }
    // The (x, y, z) angles, each in [0, 360), whose Euler() is this rotation. At the
    // poles (x = 90 or 270) only y - z (or y + z) is defined; z is then returned as 0.
    Vector3 eulerAngles() const;

    // Rotation by angleDegrees about axis (any length; a zero axis gives identity).
    // Positive angles turn y towards z about +x, z towards x about +y, x towards y about +z.
    static Quaternion AngleAxis(float angleDegrees, Vector3 axis);
    // The angle (degrees, [0, 360)) and unit axis of this rotation; identity gives 0 and +x.
    void ToAngleAxis(float& angleDegrees, Vector3& axis) const;
    // The rotation that turns +z onto forward with +y as close to upwards as it can be.
    // A zero forward gives identity; an upwards parallel to forward is replaced by the
    // shortest turn from +z.
    static Quaternion LookRotation(Vector3 forward, Vector3 upwards = Vector3::up());
    // The shortest rotation turning the direction from onto the direction to.
    static Quaternion FromToRotation(Vector3 from, Vector3 to);

    static Quaternion Inverse(Quaternion q);
    static constexpr float Dot(Quaternion a, Quaternion b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    // The angle in degrees, [0, 180], of the rotation that takes a to b.
    static float Angle(Quaternion a, Quaternion b);

    // Unit length; identity when the quaternion is (nearly) zero.
    Quaternion normalized() const;
    void Normalize() { *this = normalized(); }
    static Quaternion Normalize(Quaternion q) { return q.normalized(); }

    // Normalised linear interpolation, t clamped to [0, 1], the short way round (b is
    // negated first when Dot(a, b) < 0). t = 0 gives a, t = 1 gives b as a rotation.
    static Quaternion Lerp(Quaternion a, Quaternion b, float t);
    static Quaternion LerpUnclamped(Quaternion a, Quaternion b, float t);
    // Constant-speed interpolation along the short arc, t clamped to [0, 1].
    static Quaternion Slerp(Quaternion a, Quaternion b, float t);
    static Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t);
    // Turns from towards to by at most maxDegreesDelta; lands on to when closer.
    static Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta);
};

// Composition: (a * b) rotates by b first, then by a.
constexpr Quaternion operator*(Quaternion a, Quaternion b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
            a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
            a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w,
            a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

// v rotated by q (q is taken to be of unit length).
constexpr Vector3 operator*(Quaternion q, Vector3 v) {
    // v' = v + w t + u x t with u = (x, y, z) and t = 2 u x v: the sandwich q v q*
    // expanded for a unit quaternion, 15 multiplications instead of 28.
    const Vector3 u{q.x, q.y, q.z};
    const Vector3 t = 2.0f * Vector3::Cross(u, v);
    return v + q.w * t + Vector3::Cross(u, t);
}

// Exact comparison of the four components (q and -q are the same rotation but compare
// unequal); use Quaternion::Angle for "same rotation".
constexpr bool operator==(Quaternion a, Quaternion b) { return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w; }
constexpr bool operator!=(Quaternion a, Quaternion b) { return !(a == b); }

}  // namespace swish
