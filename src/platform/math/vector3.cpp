#include "platform/math/vector3.h"

namespace swish {

// Shorter than this counts as no direction at all (world units).
static constexpr float kNormalizeMinLength = 1e-5f;

Vector3 Vector3::normalized() const {
    const float length = magnitude();
    if (length < kNormalizeMinLength) return zero();
    if (length == Mathf::Infinity) {
        // The squares overflowed (components beyond about 1e19): shrink first.
        const Vector3 scaled = *this / Mathf::Max(Mathf::Max(Mathf::Abs(x), Mathf::Abs(y)), Mathf::Abs(z));
        return scaled / scaled.magnitude();
    }
    return *this / length;
}

float Vector3::Distance(Vector3 a, Vector3 b) { return (a - b).magnitude(); }

float Vector3::Angle(Vector3 from, Vector3 to) {
    // atan2(|a x b|, a . b) keeps its digits for nearly parallel and nearly opposite
    // directions, where acos of the normalised dot product does not.
    const float cross = Cross(from, to).magnitude();
    const float dot = Dot(from, to);
    if (cross == 0.0f && dot == 0.0f) return 0.0f;
    return Mathf::Atan2(cross, dot) * Mathf::Rad2Deg;
}

float Vector3::SignedAngle(Vector3 from, Vector3 to, Vector3 axis) {
    const float angle = Angle(from, to);
    return Dot(axis, Cross(from, to)) < 0.0f ? -angle : angle;
}

Vector3 Vector3::Project(Vector3 v, Vector3 onNormal) {
    const float sqrLength = onNormal.sqrMagnitude();
    if (sqrLength < 1e-15f) return zero();
    return onNormal * (Dot(v, onNormal) / sqrLength);
}

Vector3 Vector3::ProjectOnPlane(Vector3 v, Vector3 planeNormal) { return v - Project(v, planeNormal); }

Vector3 Vector3::MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta) {
    const Vector3 toTarget = target - current;
    const float sqrDistance = toTarget.sqrMagnitude();
    if (sqrDistance == 0.0f || (maxDistanceDelta >= 0.0f && sqrDistance <= maxDistanceDelta * maxDistanceDelta))
        return target;
    const float distance = Mathf::Sqrt(sqrDistance);
    return current + toTarget / distance * maxDistanceDelta;
}

Vector3 Vector3::ClampMagnitude(Vector3 v, float maxLength) {
    const float sqrLength = v.sqrMagnitude();
    if (sqrLength <= maxLength * maxLength) return v;
    return v * (maxLength / Mathf::Sqrt(sqrLength));
}

}  // namespace swish
