#pragma once
// The launch velocity of every throw in the game, the player's and the bot's.
//
// No search over angles or speeds: the height of the arc's apex follows from the
// horizontal distance and one flag (a high lob onto a hoop, or a flat fast shot), the
// vertical launch speed from that apex, the flight time from the vertical motion, and
// the horizontal speed from the flight time. A moving target is led by one prediction
// step. Everything is single precision; angles are degrees, y is up.

#include "platform/math/vector3.h"

namespace swish {

class ThrowingVelocityToReachTheTarget {
public:
    // The velocity (world units per second) that carries a ball from objectPosition to
    // targetPosition under gravity, for a target moving at targetVelocity (units per
    // second; a speed of 0.001 or less counts as still). isFast picks the flat shot.
    // Only gravity.y is used, and it must point down.
    static Vector3 CalculateVelocity(Vector3 objectPosition, Vector3 targetPosition, Vector3 targetVelocity,
                                     bool isFast, Vector3 gravity);
    // The same under the default world gravity (0, -9.81, 0).
    static Vector3 CalculateVelocity(Vector3 objectPosition, Vector3 targetPosition, Vector3 targetVelocity,
                                     bool isFast);

    // The world's default gravity, units per second squared.
    static constexpr Vector3 kDefaultGravity{0.0f, -9.81f, 0.0f};

private:
    // Launch velocity for a still target.
    static Vector3 GetVelocity(Vector3 objectPosition, Vector3 targetPosition, bool isFast, Vector3 gravity);
    // Heading of v in the horizontal plane: degrees from +x towards +z, in [0, 360).
    static float atan360xz(Vector3 v);
    // Arc tangent in degrees; 90 when it is not a number.
    static float atan(float x);
    // (x, y, z) turned by a degrees about the y axis, components within 0.0001 of zero
    // snapped to exactly 0 (rounding residue on the axes).
    static Vector3 roty(float x, float y, float z, float a);

    // Degrees to radians: the float nearest to pi / 180.
    static inline const float radyan = 3.14159265358979323846f / 180.0f;
};

}  // namespace swish
