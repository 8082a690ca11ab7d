#pragma once
// A seedable stream of uniform random numbers, bit-for-bit the same on every run and
// every build for the same seed: PCG32 (O'Neill's permuted congruential generator,
// 64-bit state, XSH-RR output), seeded through SplitMix64.

#include <cstdint>

namespace swish {

class RandomStream {
public:
    explicit RandomStream(std::uint64_t seed = 1) { Seed(seed); }

    // Restarts the stream: the same seed always gives the same sequence.
    void Seed(std::uint64_t seed);

    // 32 uniform bits.
    std::uint32_t NextU32();

    // Uniform integer in [min, max), the upper bound excluded; min when max <= min.
    // Unbiased for every span (rejection, not modulo).
    int Range(int min, int max);
    // Uniform float in [min, max], both ends reachable; min when min == max, and a
    // value between them when max < min.
    float Range(float min, float max);
    // Uniform float in [0, 1], both ends included.
    float value() { return UnitFromBits(NextU32()); }

    // The mapping behind value(): the top 24 bits of raw over 2^24 - 1, so raw values
    // below 2^8 give exactly 0 and raw values from 0xFFFFFF00 up give exactly 1. Every
    // result is an exact step of 1 / (2^24 - 1) (24 bits fit a float's mantissa).
    static float UnitFromBits(std::uint32_t raw);
    // The mapping behind Range(min, max): UnitFromBits(raw) = u, then (1 - u) min + u max
    // kept within the bounds, so the extreme raw values give min and max exactly.
    static float RangeFromBits(std::uint32_t raw, float min, float max);

    // The reference PCG32 start-up from an initial state and a stream number, without
    // SplitMix64; lets a test compare the generator with published output.
    void SeedPcg(std::uint64_t initState, std::uint64_t streamId);

private:
    std::uint64_t state_ = 0;
    std::uint64_t increment_ = 1;  // the stream selector; always odd
};

}  // namespace swish
