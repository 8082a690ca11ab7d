#include "platform/math/quaternion.h"

namespace swish {

namespace {

// Below this length a quaternion or an axis has no usable direction.
constexpr float kMinLength = 1e-6f;

// Degrees folded into [0, 360); a tiny negative angle gives 0, not 360.
float WrapDegrees(float degrees) {
    float wrapped = degrees - Mathf::Floor(degrees / 360.0f) * 360.0f;
    if (wrapped >= 360.0f || wrapped < 0.0f) wrapped = 0.0f;
    return wrapped;
}

// The quaternion of the rotation whose matrix has columns right, up and forward (an
// orthonormal, right-handed-in-components basis). Shepperd's choice of the largest
// diagonal term keeps the square root away from zero.
Quaternion FromBasis(Vector3 right, Vector3 up, Vector3 forward) {
    const float m00 = right.x, m10 = right.y, m20 = right.z;
    const float m01 = up.x, m11 = up.y, m21 = up.z;
    const float m02 = forward.x, m12 = forward.y, m22 = forward.z;
    const float trace = m00 + m11 + m22;
    Quaternion q;
    if (trace > 0.0f) {
        const float s = Mathf::Sqrt(trace + 1.0f) * 2.0f;  // s = 4 w
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        const float s = Mathf::Sqrt(1.0f + m00 - m11 - m22) * 2.0f;  // s = 4 x
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        const float s = Mathf::Sqrt(1.0f + m11 - m00 - m22) * 2.0f;  // s = 4 y
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        const float s = Mathf::Sqrt(1.0f + m22 - m00 - m11) * 2.0f;  // s = 4 z
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.normalized();
}

}  // namespace

Quaternion Quaternion::Euler(float x, float y, float z) {
    // qy * qx * qz multiplied out, with half angles in radians.
    const float hx = x * Mathf::Deg2Rad * 0.5f;
    const float hy = y * Mathf::Deg2Rad * 0.5f;
    const float hz = z * Mathf::Deg2Rad * 0.5f;
    const float cx = Mathf::Cos(hx), sx = Mathf::Sin(hx);
    const float cy = Mathf::Cos(hy), sy = Mathf::Sin(hy);
    const float cz = Mathf::Cos(hz), sz = Mathf::Sin(hz);
    return {cy * sx * cz + sy * cx * sz,
            sy * cx * cz - cy * sx * sz,
            cy * cx * sz - sy * sx * cz,
            cy * cx * cz + sy * sx * sz};
}

Vector3 Quaternion::eulerAngles() const {
    // With half angles hx, hy, hz and q = qy * qx * qz, the components pair up as
    //   w + x = (cos hx + sin hx) cos(hy - hz)    y - z = (cos hx + sin hx) sin(hy - hz)
    //   w - x = (cos hx - sin hx) cos(hy + hz)    y + z = (cos hx - sin hx) sin(hy + hz)
    // so y - z and y + z come from two atan2 calls, and the lengths of the two pairs,
    // P = 1 + sin(x) and M = 1 - sin(x) (for a unit q), give x with atan2 as well.
    // Nothing here goes through asin, so the result stays accurate right up to the
    // poles x = +-90, where M (or P) vanishes and only y - z (or y + z) is defined.
    const float p = (w + x) * (w + x) + (y - z) * (y - z);
    const float m = (w - x) * (w - x) + (y + z) * (y + z);
    if (p + m == 0.0f) return Vector3::zero();  // not a rotation

    const float pitch = Mathf::Atan2(p - m, 2.0f * Mathf::Sqrt(p * m));  // [-pi/2, pi/2]
    float yMinusZ = Mathf::Atan2(y - z, w + x);                          // hy - hz
    float yPlusZ = Mathf::Atan2(y + z, w - x);                           // hy + hz

    // At a pole the undefined half is rounding noise: put the whole turn into y.
    // 1e-12 on the squared ratio means within about 1e-4 degrees of the pole.
    constexpr float kPoleRatio = 1e-12f;
    if (m <= kPoleRatio * p) yPlusZ = yMinusZ;        // x = +90: keep hy - hz
    else if (p <= kPoleRatio * m) yMinusZ = yPlusZ;   // x = -90: keep hy + hz

    const float yaw = yPlusZ + yMinusZ;   // 2 hy
    const float roll = yPlusZ - yMinusZ;  // 2 hz
    return {WrapDegrees(pitch * Mathf::Rad2Deg), WrapDegrees(yaw * Mathf::Rad2Deg),
            WrapDegrees(roll * Mathf::Rad2Deg)};
}

Quaternion Quaternion::AngleAxis(float angleDegrees, Vector3 axis) {
    const float length = axis.magnitude();
    if (length < kMinLength) return identity();
    const float half = angleDegrees * Mathf::Deg2Rad * 0.5f;
    const float s = Mathf::Sin(half) / length;
    return {axis.x * s, axis.y * s, axis.z * s, Mathf::Cos(half)};
}

void Quaternion::ToAngleAxis(float& angleDegrees, Vector3& axis) const {
    const Quaternion q = normalized();
    const Vector3 v{q.x, q.y, q.z};
    const float sinHalf = v.magnitude();
    if (sinHalf < kMinLength) {
        angleDegrees = 0.0f;
        axis = Vector3::right();
        return;
    }
    angleDegrees = WrapDegrees(2.0f * Mathf::Atan2(sinHalf, q.w) * Mathf::Rad2Deg);
    axis = v / sinHalf;
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 upwards) {
    const Vector3 f = forward.normalized();
    if (f == Vector3::zero()) return identity();
    const Vector3 side = Vector3::Cross(upwards, f);
    if (side.magnitude() < kMinLength) return FromToRotation(Vector3::forward(), f);
    const Vector3 r = side.normalized();
    const Vector3 u = Vector3::Cross(f, r);
    return FromBasis(r, u, f);
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
    const Vector3 f = from.normalized();
    const Vector3 t = to.normalized();
    if (f == Vector3::zero() || t == Vector3::zero()) return identity();
    const float d = Vector3::Dot(f, t);
    if (d < -0.999999f) {
        // Opposite directions: half a turn about any axis square to from.
        Vector3 axis = Vector3::Cross(Vector3::right(), f);
        if (axis.magnitude() < 1e-3f) axis = Vector3::Cross(Vector3::up(), f);
        axis.Normalize();
        return {axis.x, axis.y, axis.z, 0.0f};
    }
    // (f x t, 1 + f.t) is the rotation by the angle between them, at twice its length.
    const Vector3 c = Vector3::Cross(f, t);
    return Quaternion{c.x, c.y, c.z, 1.0f + d}.normalized();
}

Quaternion Quaternion::Inverse(Quaternion q) {
    const float n = Dot(q, q);
    if (n == 0.0f) return identity();
    return {-q.x / n, -q.y / n, -q.z / n, q.w / n};
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
    // The relative rotation r = a^-1 b turns by 2 atan2(|r.xyz|, |r.w|); unlike acos of
    // the dot product this keeps its digits for small angles.
    const Quaternion r = Quaternion{-a.x, -a.y, -a.z, a.w} * b;
    const float s = Vector3{r.x, r.y, r.z}.magnitude();
    return 2.0f * Mathf::Atan2(s, Mathf::Abs(r.w)) * Mathf::Rad2Deg;
}

Quaternion Quaternion::normalized() const {
    const float length = Mathf::Sqrt(Dot(*this, *this));
    if (length < kMinLength) return identity();
    return {x / length, y / length, z / length, w / length};
}

Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }

Quaternion Quaternion::LerpUnclamped(Quaternion a, Quaternion b, float t) {
    if (Dot(a, b) < 0.0f) b = {-b.x, -b.y, -b.z, -b.w};
    const float s = 1.0f - t;
    return Quaternion{a.x * s + b.x * t, a.y * s + b.y * t, a.z * s + b.z * t, a.w * s + b.w * t}.normalized();
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) { return SlerpUnclamped(a, b, Mathf::Clamp01(t)); }

Quaternion Quaternion::SlerpUnclamped(Quaternion a, Quaternion b, float t) {
    a = a.normalized();
    b = b.normalized();
    float cosTheta = Dot(a, b);
    if (cosTheta < 0.0f) {
        b = {-b.x, -b.y, -b.z, -b.w};
        cosTheta = -cosTheta;
    }
    // Nearly the same rotation: sin(theta) is too small to divide by, and the chord
    // is indistinguishable from the arc.
    if (cosTheta > 0.9995f) return LerpUnclamped(a, b, t);
    const float theta = Mathf::Acos(cosTheta);
    const float sinTheta = Mathf::Sin(theta);
    const float wa = Mathf::Sin((1.0f - t) * theta) / sinTheta;
    const float wb = Mathf::Sin(t * theta) / sinTheta;
    return Quaternion{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb}
        .normalized();
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta) {
    const float angle = Angle(from, to);
    if (angle == 0.0f || angle <= maxDegreesDelta) return to;
    return SlerpUnclamped(from, to, maxDegreesDelta / angle);
}

}  // namespace swish
