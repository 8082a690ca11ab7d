#pragma once
// Printing and tolerant comparison of math values for the math tests.

#include <gtest/gtest.h>

#include <ostream>

#include "platform/math/color.h"
#include "platform/math/quaternion.h"
#include "platform/math/vector2.h"
#include "platform/math/vector3.h"
#include "platform/math/vector4.h"

namespace swish {

inline void PrintTo(Vector2 v, std::ostream* os) { *os << "(" << v.x << ", " << v.y << ")"; }
inline void PrintTo(Vector3 v, std::ostream* os) { *os << "(" << v.x << ", " << v.y << ", " << v.z << ")"; }
inline void PrintTo(Vector4 v, std::ostream* os) {
    *os << "(" << v.x << ", " << v.y << ", " << v.z << ", " << v.w << ")";
}
inline void PrintTo(Quaternion q, std::ostream* os) {
    *os << "(" << q.x << ", " << q.y << ", " << q.z << ", w " << q.w << ")";
}
inline void PrintTo(Color c, std::ostream* os) { *os << "rgba(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")"; }

// Component-wise |a - b| <= tolerance.
inline testing::AssertionResult Near(Vector3 a, Vector3 b, float tolerance) {
    if (Mathf::Abs(a.x - b.x) <= tolerance && Mathf::Abs(a.y - b.y) <= tolerance && Mathf::Abs(a.z - b.z) <= tolerance)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << testing::PrintToString(a) << " vs " << testing::PrintToString(b)
                                       << " (tolerance " << tolerance << ")";
}

inline testing::AssertionResult Near(Vector2 a, Vector2 b, float tolerance) {
    return Near(Vector3{a.x, a.y, 0.0f}, Vector3{b.x, b.y, 0.0f}, tolerance);
}

// The same rotation (q and -q alike) to within about toleranceDegrees: both turn each
// of the three axes to the same place. Independent of Quaternion::Angle on purpose.
inline testing::AssertionResult SameRotation(Quaternion a, Quaternion b, float toleranceDegrees) {
    const float chord = toleranceDegrees * Mathf::Deg2Rad;
    const Quaternion ua = a.normalized(), ub = b.normalized();
    for (Vector3 axis : {Vector3::right(), Vector3::up(), Vector3::forward()}) {
        const float apart = (ua * axis - ub * axis).magnitude();
        if (apart > chord)
            return testing::AssertionFailure() << testing::PrintToString(a) << " and " << testing::PrintToString(b)
                                               << " move " << testing::PrintToString(axis) << " " << apart
                                               << " apart (allowed " << chord << ")";
    }
    return testing::AssertionSuccess();
}

}  // namespace swish
