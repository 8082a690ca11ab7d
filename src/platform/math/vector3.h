#pragma once
// A 3D vector in world units. World axes: x right, y up, z forward (away from the
// default camera).

#include <cassert>

#include "platform/math/mathf.h"
#include "platform/math/vector2.h"

namespace swish {

struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    static constexpr Vector3 zero() { return {0.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 one() { return {1.0f, 1.0f, 1.0f}; }
    static constexpr Vector3 up() { return {0.0f, 1.0f, 0.0f}; }
    static constexpr Vector3 down() { return {0.0f, -1.0f, 0.0f}; }
    static constexpr Vector3 left() { return {-1.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 right() { return {1.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 forward() { return {0.0f, 0.0f, 1.0f}; }
    static constexpr Vector3 back() { return {0.0f, 0.0f, -1.0f}; }

    // 0 -> x, 1 -> y, 2 -> z.
    float& operator[](int i) {
        assert(i >= 0 && i < 3);
        return i == 0 ? x : (i == 1 ? y : z);
    }
    float operator[](int i) const {
        assert(i >= 0 && i < 3);
        return i == 0 ? x : (i == 1 ? y : z);
    }

    constexpr float sqrMagnitude() const { return x * x + y * y + z * z; }
    float magnitude() const { return Mathf::Sqrt(sqrMagnitude()); }
    // Unit vector in the same direction; zero for a vector shorter than 1e-5.
    Vector3 normalized() const;
    // Normalises in place (to zero when shorter than 1e-5).
    void Normalize() { *this = normalized(); }
    static Vector3 Normalize(Vector3 v) { return v.normalized(); }

    // Drops z: (x, y). Explicit because it loses information.
    explicit constexpr operator Vector2() const { return {x, y}; }

    constexpr Vector3& operator+=(Vector3 o) { x += o.x; y += o.y; z += o.z; return *this; }
    constexpr Vector3& operator-=(Vector3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
    constexpr Vector3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
    constexpr Vector3& operator/=(float s) { x /= s; y /= s; z /= s; return *this; }

    static constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // The same component formula in either handedness: Cross(up, forward) = right,
    // Cross(forward, right) = up.
    static constexpr Vector3 Cross(Vector3 a, Vector3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static float Distance(Vector3 a, Vector3 b);
    // Component-wise product.
    static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    // Unsigned angle between the two directions, degrees in [0, 180]; 0 if either is zero.
    static float Angle(Vector3 from, Vector3 to);
    // Angle from -> to in degrees, signed by the side of axis the rotation turns about
    // (positive when Cross(from, to) points along axis).
    static float SignedAngle(Vector3 from, Vector3 to, Vector3 axis);
    // The part of v along onNormal (any length); zero when onNormal is zero.
    static Vector3 Project(Vector3 v, Vector3 onNormal);
    // v minus its part along planeNormal: what is left lies in the plane.
    static Vector3 ProjectOnPlane(Vector3 v, Vector3 planeNormal);
    // Mirror of direction in the plane with unit normal inNormal.
    static constexpr Vector3 Reflect(Vector3 direction, Vector3 inNormal) {
        const float twoDot = -2.0f * Dot(inNormal, direction);
        return {twoDot * inNormal.x + direction.x, twoDot * inNormal.y + direction.y,
                twoDot * inNormal.z + direction.z};
    }
    static constexpr Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
    }
    // t clamped to [0, 1]; t = 1 gives b exactly.
    static constexpr Vector3 Lerp(Vector3 a, Vector3 b, float t) {
        return {Mathf::Lerp(a.x, b.x, t), Mathf::Lerp(a.y, b.y, t), Mathf::Lerp(a.z, b.z, t)};
    }
    // Steps towards target by at most maxDistanceDelta (world units); lands exactly on
    // target when it is that close or closer.
    static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta);
    static Vector3 ClampMagnitude(Vector3 v, float maxLength);
    static constexpr Vector3 Min(Vector3 a, Vector3 b) {
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z)};
    }
    static constexpr Vector3 Max(Vector3 a, Vector3 b) {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z)};
    }
};

constexpr Vector3 operator+(Vector3 a, Vector3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
constexpr Vector3 operator-(Vector3 a, Vector3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
constexpr Vector3 operator-(Vector3 a) { return {-a.x, -a.y, -a.z}; }
constexpr Vector3 operator*(Vector3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
constexpr Vector3 operator*(float s, Vector3 a) { return {a.x * s, a.y * s, a.z * s}; }
constexpr Vector3 operator/(Vector3 a, float s) { return {a.x / s, a.y / s, a.z / s}; }
// Exact comparison; use (a - b).sqrMagnitude() < tolerance for "close enough".
constexpr bool operator==(Vector3 a, Vector3 b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
constexpr bool operator!=(Vector3 a, Vector3 b) { return !(a == b); }

constexpr Vector2::operator Vector3() const { return {x, y, 0.0f}; }

}  // namespace swish
