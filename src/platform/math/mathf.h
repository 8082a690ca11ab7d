#pragma once
// Scalar helpers shared by every room of the game. Single precision throughout;
// angles are in degrees unless a name says radians.

#include <cmath>
#include <limits>

namespace swish {
namespace Mathf {

constexpr float PI = 3.14159265358979323846f;
constexpr float Deg2Rad = PI / 180.0f;   // multiply degrees by this to get radians
constexpr float Rad2Deg = 180.0f / PI;   // multiply radians by this to get degrees
// The smallest positive float (a denormal). A guard against dividing by exactly zero,
// not a tolerance: compare with Approximately() for "close enough".
constexpr float Epsilon = std::numeric_limits<float>::denorm_min();
constexpr float Infinity = std::numeric_limits<float>::infinity();

constexpr float Abs(float v) { return v < 0.0f ? -v : v; }
constexpr int Abs(int v) { return v < 0 ? -v : v; }
constexpr float Min(float a, float b) { return a < b ? a : b; }
constexpr float Max(float a, float b) { return a > b ? a : b; }
constexpr int Min(int a, int b) { return a < b ? a : b; }
constexpr int Max(int a, int b) { return a > b ? a : b; }

// v limited to [lo, hi]. With lo > hi the result is lo (the lower bound wins).
constexpr float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
constexpr int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
// v limited to [0, 1], the one clamp of a share, a volume or a colour channel.
// NaN gives 0: a share that could not be computed counts as nothing.
constexpr float Clamp01(float v) { return v >= 0.0f ? (v > 1.0f ? 1.0f : v) : 0.0f; }

// 1 for zero and positive values, -1 for negative ones (zero counts as positive).
constexpr float Sign(float v) { return v >= 0.0f ? 1.0f : -1.0f; }

inline float Sqrt(float v) { return std::sqrt(v); }
inline float Sin(float radians) { return std::sin(radians); }
inline float Cos(float radians) { return std::cos(radians); }
inline float Tan(float radians) { return std::tan(radians); }
inline float Asin(float v) { return std::asin(v); }
inline float Acos(float v) { return std::acos(v); }
inline float Atan(float v) { return std::atan(v); }
inline float Atan2(float y, float x) { return std::atan2(y, x); }
inline float Pow(float base, float exponent) { return std::pow(base, exponent); }
inline float Floor(float v) { return std::floor(v); }
inline float Ceil(float v) { return std::ceil(v); }
// Rounds half-way cases to the even neighbour (2.5 -> 2, 3.5 -> 4).
inline float Round(float v) { return std::nearbyint(v); }
inline int FloorToInt(float v) { return static_cast<int>(std::floor(v)); }
inline int CeilToInt(float v) { return static_cast<int>(std::ceil(v)); }
inline int RoundToInt(float v) { return static_cast<int>(std::nearbyint(v)); }

// a + (b - a) * t with t clamped to [0, 1]: t = 0 gives a, t = 1 gives b exactly.
constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
constexpr float Lerp(float a, float b, float t) {
    t = Clamp01(t);
    return t == 1.0f ? b : LerpUnclamped(a, b, t);
}

// Where v lies between a and b, as a fraction clamped to [0, 1]; 0 when a == b.
constexpr float InverseLerp(float a, float b, float v) {
    return a != b ? Clamp01((v - a) / (b - a)) : 0.0f;
}

// Steps current towards target by at most maxDelta and lands exactly on target when
// it is closer than that. A negative maxDelta moves away.
constexpr float MoveTowards(float current, float target, float maxDelta) {
    if (Abs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
}

// True when a and b differ by less than a millionth of the larger magnitude (or by a
// few denormals near zero): tolerant of rounding, not of real differences.
constexpr bool Approximately(float a, float b) {
    return Abs(b - a) < Max(1e-6f * Max(Abs(a), Abs(b)), Epsilon * 8.0f);
}

// t wrapped into [0, length): Repeat(370, 360) = 10, Repeat(-10, 360) = 350.
inline float Repeat(float t, float length) {
    float r = t - std::floor(t / length) * length;
    // Rounding can leave r == length for tiny negative t; fold it back to 0.
    if (r >= length) r = 0.0f;
    return Clamp(r, 0.0f, length);
}

// t bounced between 0 and length: 0 .. length .. 0 .. length ...
inline float PingPong(float t, float length) {
    t = Repeat(t, length * 2.0f);
    return length - Abs(t - length);
}

// Hermite ease between from and to with t clamped to [0, 1] (zero slope at both ends).
constexpr float SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    t = t * t * (3.0f - 2.0f * t);
    return from + (to - from) * t;
}

// The shortest signed difference target - current between two angles, in (-180, 180].
inline float DeltaAngle(float current, float target) {
    float delta = Repeat(target - current, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
}

// Lerp between angles the short way round (t clamped), degrees.
inline float LerpAngle(float a, float b, float t) {
    return a + DeltaAngle(a, b) * Clamp01(t);
}

// MoveTowards for angles: steps the short way round and lands exactly on target.
inline float MoveTowardsAngle(float current, float target, float maxDelta) {
    const float delta = DeltaAngle(current, target);
    if (-maxDelta < delta && delta < maxDelta) return target;
    return MoveTowards(current, current + delta, maxDelta);
}

}  // namespace Mathf
}  // namespace swish
