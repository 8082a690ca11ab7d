#include "platform/math/vector2.h"

namespace swish {

// Shorter than this counts as no direction at all (world units or pixels).
static constexpr float kNormalizeMinLength = 1e-5f;

Vector2 Vector2::normalized() const {
    const float length = magnitude();
    if (length < kNormalizeMinLength) return zero();
    if (length == Mathf::Infinity) {
        // The squares overflowed (components beyond about 1e19): shrink first.
        const Vector2 scaled = *this / Mathf::Max(Mathf::Abs(x), Mathf::Abs(y));
        return scaled / scaled.magnitude();
    }
    return *this / length;
}

float Vector2::Distance(Vector2 a, Vector2 b) { return (a - b).magnitude(); }

float Vector2::Angle(Vector2 from, Vector2 to) {
    // atan2 of |cross| and dot stays accurate for nearly parallel directions, where
    // acos of the normalised dot product loses most of its digits.
    const float cross = from.x * to.y - from.y * to.x;
    const float dot = Dot(from, to);
    if (cross == 0.0f && dot == 0.0f) return 0.0f;
    return Mathf::Atan2(Mathf::Abs(cross), dot) * Mathf::Rad2Deg;
}

Vector2 Vector2::MoveTowards(Vector2 current, Vector2 target, float maxDistanceDelta) {
    const Vector2 toTarget = target - current;
    const float sqrDistance = toTarget.sqrMagnitude();
    if (sqrDistance == 0.0f || (maxDistanceDelta >= 0.0f && sqrDistance <= maxDistanceDelta * maxDistanceDelta))
        return target;
    const float distance = Mathf::Sqrt(sqrDistance);
    return current + toTarget / distance * maxDistanceDelta;
}

Vector2 Vector2::ClampMagnitude(Vector2 v, float maxLength) {
    const float sqrLength = v.sqrMagnitude();
    if (sqrLength <= maxLength * maxLength) return v;
    return v * (maxLength / Mathf::Sqrt(sqrLength));
}

}  // namespace swish
