#include "platform/math/random_stream.h"

namespace swish {

namespace {

// SplitMix64 (Steele, Lea and Flood): spreads a seed such as 1, 2, 3 over all 64
// bits, so that neighbouring seeds start unrelated streams.
std::uint64_t SplitMix64(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

constexpr std::uint64_t kPcgMultiplier = 6364136223846793005ull;

}  // namespace

void RandomStream::Seed(std::uint64_t seed) {
    std::uint64_t mix = seed;
    const std::uint64_t initState = SplitMix64(mix);
    const std::uint64_t streamId = SplitMix64(mix);
    SeedPcg(initState, streamId);
}

void RandomStream::SeedPcg(std::uint64_t initState, std::uint64_t streamId) {
    // Step once from 0, add the initial state, step again: the state then depends on
    // every bit of initState, whatever the stream.
    increment_ = (streamId << 1) | 1u;
    state_ = 0;
    NextU32();
    state_ += initState;
    NextU32();
}

std::uint32_t RandomStream::NextU32() {
    const std::uint64_t old = state_;
    state_ = old * kPcgMultiplier + increment_;
    // XSH-RR: xorshift the high bits down, then rotate by the top five bits.
    const auto xorShifted = static_cast<std::uint32_t>(((old >> 18) ^ old) >> 27);
    const auto rotation = static_cast<std::uint32_t>(old >> 59);
    return (xorShifted >> rotation) | (xorShifted << ((32u - rotation) & 31u));
}

int RandomStream::Range(int min, int max) {
    if (max <= min) return min;
    // The span fits 32 bits even for Range(INT_MIN, INT_MAX).
    const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(max) - min);
    // Lemire's multiply-and-shift: the high word of raw * span is uniform in
    // [0, span) once the few raw values whose low word falls below 2^32 mod span are
    // thrown away.
    std::uint64_t product = std::uint64_t{NextU32()} * span;
    auto low = static_cast<std::uint32_t>(product);
    if (low < span) {
        const std::uint32_t threshold = (0u - span) % span;  // 2^32 mod span
        while (low < threshold) {
            product = std::uint64_t{NextU32()} * span;
            low = static_cast<std::uint32_t>(product);
        }
    }
    return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(product >> 32));
}

float RandomStream::Range(float min, float max) { return RangeFromBits(NextU32(), min, max); }

float RandomStream::RangeFromBits(std::uint32_t raw, float min, float max) {
    const float u = UnitFromBits(raw);
    // (1 - u) min + u max rather than min + (max - min) u: u = 0 and u = 1 give the
    // bounds exactly, where the latter can round past max.
    const float r = (1.0f - u) * min + u * max;
    const float lo = min < max ? min : max;
    const float hi = min < max ? max : min;
    return r < lo ? lo : (r > hi ? hi : r);
}

float RandomStream::UnitFromBits(std::uint32_t raw) {
    return static_cast<float>(raw >> 8) / 16777215.0f;
}

}  // namespace swish
