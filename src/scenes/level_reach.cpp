#include "scenes/level_reach.h"

#include <cmath>
#include <cstdio>

#include "platform/math/mathf.h"
#include "platform/math/quaternion.h"
#include "scenes/ball_prefab.h"
#include "scenes/hoop_geometry.h"
#include "throwing/throwing_velocity_to_reach_the_target.h"

namespace swish {

namespace {

// A ring tilted further than this from level faces the ball's fall side-on.
constexpr float kMostTiltDegrees = 45.0f;
// The camera's near plane (metres); the aim point must lie beyond it.
constexpr float kNearPlane = 0.3f;
// The aiming target stands this far off the click face (the thrower's lift).
constexpr float kTargetLift = 0.2f;

Vector3 ToWorld(const Placement& p, const Quaternion& rotation, Vector3 local) {
    return p.position + rotation * (local * p.scale);
}

}  // namespace

HoopReach ReachOf(const LevelData& level, const Placement& hoop, float aspect) {
    HoopReach r;
    const Quaternion rotation = Quaternion::Euler(hoop.euler);
    const Vector3 up = rotation * Vector3::up();
    const Vector3 ring = ToWorld(hoop, rotation, HoopGeometry::kRimCentre);
    r.aimPoint = ToWorld(hoop, rotation, HoopGeometry::kAimPoint);
    r.upright = up.y >= std::cos(kMostTiltDegrees * Mathf::Deg2Rad);

    // 1. The camera shows the aim point (the same perspective the renderer draws with).
    const Quaternion view = Quaternion::Euler(level.camera.euler);
    const Vector3 eye = level.camera.position;
    const Vector3 toAim = r.aimPoint - eye;
    const float depth = Vector3::Dot(toAim, view * Vector3::forward());
    const float halfHeight = std::tan(level.camera.fieldOfView * 0.5f * Mathf::Deg2Rad);
    if (depth > kNearPlane) {
        const float y = Vector3::Dot(toAim, view * Vector3::up()) / (depth * halfHeight);
        const float x = Vector3::Dot(toAim, view * Vector3::right()) / (depth * halfHeight * aspect);
        r.viewport = Vector3{0.5f + 0.5f * x, 0.5f + 0.5f * y, depth};
        r.inView = std::fabs(x) <= 1.0f && std::fabs(y) <= 1.0f;
    }

    // 2. The tap's ray, from the eye through the aim point, meets the top of the ring's click box (the ring's plane): the
    //    eye must be above that face, and the crossing inside it.
    const Vector3 faceCentre = ToWorld(
        hoop, rotation, HoopGeometry::kRingClickCentre + Vector3{0.0f, HoopGeometry::kRingClickSize.y * 0.5f, 0.0f});
    const float eyeAbove = Vector3::Dot(eye - faceCentre, up);
    const float along = Vector3::Dot(toAim, up);
    if (eyeAbove > 0.0f && along < 0.0f) {
        const Vector3 hit = eye + toAim * (-eyeAbove / along);
        const Vector3 local = Quaternion::Inverse(rotation) * (hit - faceCentre) * (1.0f / hoop.scale);
        r.meetsFace = std::fabs(local.x) <= HoopGeometry::kRingClickSize.x * 0.5f &&
                      std::fabs(local.z) <= HoopGeometry::kRingClickSize.z * 0.5f;
        r.target = hit + up * kTargetLift;
    }
    const float opening = (HoopGeometry::kRimRadius - HoopGeometry::kRimTube) * hoop.scale;
    r.ballFits = kBallRadius * level.BallScale < opening;
    if (!r.meetsFace) return r;

    // 3. The player's lob onto the target, followed to where it falls through the ring's plane:
    //    height over the plane h(t) = h0 + (v·up) t + ½ (g·up) t², the later root while falling.
    const Vector3 gravity = ThrowingVelocityToReachTheTarget::kDefaultGravity;
    r.launch = ThrowingVelocityToReachTheTarget::CalculateVelocity(level.throwPoint, r.target, Vector3::zero(), false,
                                                                   gravity);
    const float a = 0.5f * Vector3::Dot(gravity, up);
    const float b = Vector3::Dot(r.launch, up);
    const float c = Vector3::Dot(level.throwPoint - ring, up);
    const float disc = b * b - 4.0f * a * c;
    if (a >= 0.0f || disc < 0.0f) return r;
    const float t = (-b - std::sqrt(disc)) / (2.0f * a);  // a < 0: this is the later root
    if (!(t > 0.0f)) return r;
    const Vector3 crossing = level.throwPoint + r.launch * t + gravity * (0.5f * t * t);
    const Vector3 velocity = r.launch + gravity * t;
    r.missBy = (crossing - ring).magnitude();
    r.dropsThrough = Vector3::Dot(velocity, up) < 0.0f && r.missBy < opening;
    return r;
}

std::optional<Unreachable> FindUnreachable(const LevelData& level) {
    const auto check = [&](const Placement& hoop, const std::string& field) -> std::optional<Unreachable> {
        const HoopReach r = ReachOf(level, hoop);
        if (!r.upright)
            return Unreachable{field + ".euler", "the ring is tilted more than 45 degrees from level, so no ball "
                                                 "can fall through it"};
        if (!r.inView) return Unreachable{"camera", "does not show the hoop at " + field};
        if (!r.meetsFace)
            return Unreachable{"camera", "looks at the hoop at " + field + " from below its ring, so a tap cannot "
                                         "aim into it"};
        if (!r.ballFits)
            return Unreachable{field + ".scale", "the ring is too small for the ball (player.BallScale " +
                                                     JsonReader::Show(level.BallScale) + ")"};
        if (!r.dropsThrough) {
            char where[64];
            std::snprintf(where, sizeof where, "%.2f", double(r.missBy));
            return Unreachable{field, "a tap on the ring throws the ball from player.throwPoint through its "
                                      "plane " + std::string(where) + " from its centre, outside the opening"};
        }
        return std::nullopt;
    };
    for (size_t i = 0; i < level.course.size(); ++i)
        if (auto problem = check(level.course[i], JsonReader::Index("course", i))) return problem;
    if (level.ApplyFinalHoop)
        if (auto problem = check(level.finalHoop, "finalHoop")) return problem;
    return std::nullopt;
}

}  // namespace swish
