#include "throwing/throwing_velocity_to_reach_the_target.h"

#include <cmath>

#include "platform/math/mathf.h"
#include "platform/math/vector2.h"

namespace swish {

Vector3 ThrowingVelocityToReachTheTarget::CalculateVelocity(Vector3 objectPosition, Vector3 targetPosition,
                                                            Vector3 targetVelocity, bool isFast) {
    return CalculateVelocity(objectPosition, targetPosition, targetVelocity, isFast, kDefaultGravity);
}

Vector3 ThrowingVelocityToReachTheTarget::CalculateVelocity(Vector3 objectPosition, Vector3 targetPosition,
                                                            Vector3 targetVelocity, bool isFast, Vector3 gravity) {
    const Vector3 v = GetVelocity(objectPosition, targetPosition, isFast, gravity);
    if (targetVelocity.magnitude() > 0.001f) {
        // Lead the target by where it will be after the first solution's flight time.
        const float D = Vector3::Distance(Vector3{targetPosition.x, 0.0f, targetPosition.z},
                                          Vector3{objectPosition.x, 0.0f, objectPosition.z});
        const float horizontalSpeed = Vector3{v.x, 0.0f, v.z}.magnitude();
        // Straight above or below there is no flight time to lead by: aim where it is.
        if (horizontalSpeed == 0.0f) return v;
        const float t = D / horizontalSpeed;
        const Vector3 leadPosition = targetPosition + targetVelocity * t;
        return GetVelocity(objectPosition, leadPosition, isFast, gravity);
    }
    return v;
}

Vector3 ThrowingVelocityToReachTheTarget::GetVelocity(Vector3 objectPosition, Vector3 targetPosition, bool isFast,
                                                      Vector3 gravity) {
    const Vector3 d = targetPosition - objectPosition;
    const float theta = atan360xz(d);
    const float D = Vector2::Distance(Vector2{objectPosition.x, objectPosition.z},
                                      Vector2{targetPosition.x, targetPosition.z});

    // The apex stands D / k above the target (k = 30 for the flat shot, 5 for the lob),
    // but never below the ball itself: a target far below is reached by a horizontal
    // launch.
    const float k = isFast ? 30.0f : 5.0f;
    const float H = Mathf::Max(0.0f, d.y + D / k);

    const float g = Mathf::Abs(gravity.y);
    const float vy = Mathf::Sqrt(2.0f * g * H);

    // Flight time: the later root of (g/2) t^2 - vy t + d.y = 0, when the falling ball is
    // back at the target's height. H >= d.y keeps the root real; the clamp only absorbs
    // the rounding of vy^2 when the apex is the target itself.
    const float s = Mathf::Sqrt(Mathf::Max(0.0f, vy * vy - 2.0f * g * d.y));
    const float T = Mathf::Max((vy + s) / g, (vy - s) / g);

    // A target on the ball itself takes no flight at all: drop the ball.
    const float vh = T > 0.0f ? D / T : 0.0f;
    return roty(vh, vy, 0.0f, -theta);
}

float ThrowingVelocityToReachTheTarget::atan360xz(Vector3 v) {
    const float p = v.x;
    const float q = v.z;
    if (p == 0.0f) {
        if (q == 0.0f) return 0.0f;
        return q > 0.0f ? 90.0f : 270.0f;
    }
    const float a = atan(Mathf::Abs(q / p));  // [0, 90]
    if (p < 0.0f && q >= 0.0f) return 180.0f - a;
    if (p < 0.0f && q < 0.0f) return 180.0f + a;
    if (p >= 0.0f && q < 0.0f) return 360.0f - a;
    return a;
}

float ThrowingVelocityToReachTheTarget::atan(float x) {
    const float degrees = std::atan(x) / radyan;
    return std::isnan(degrees) ? 90.0f : degrees;
}

Vector3 ThrowingVelocityToReachTheTarget::roty(float x, float y, float z, float a) {
    const float r = radyan * a;
    const float c = std::cos(r);
    const float s = std::sin(r);
    auto snap = [](float component) { return (-0.0001f < component && component < 0.0001f) ? 0.0f : component; };
    return {snap(c * x + s * z), snap(y), snap(c * z - s * x)};
}

}  // namespace swish
