#include "platform/math/random_stream.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <vector>

#include "platform/math/mathf.h"
#include "platform/math/random.h"

namespace swish {
namespace {

std::vector<std::uint32_t> Draw(RandomStream& stream, int count) {
    std::vector<std::uint32_t> out;
    for (int i = 0; i < count; ++i) out.push_back(stream.NextU32());
    return out;
}

TEST(RandomStream, SameSeedSameSequence) {
    RandomStream a(12345), b(12345), c(12346);
    const auto first = Draw(a, 1000);
    EXPECT_EQ(first, Draw(b, 1000));
    EXPECT_NE(first, Draw(c, 1000));  // neighbouring seeds start unrelated streams
    // Seed() restarts a used stream.
    a.Seed(12345);
    EXPECT_EQ(first, Draw(a, 1000));
    // The derived draws follow the raw stream.
    RandomStream d(99), e(99);
    for (int i = 0; i < 100; ++i) {
        EXPECT_EQ(d.Range(0, 1000), e.Range(0, 1000));
        EXPECT_EQ(d.Range(-1.0f, 1.0f), e.Range(-1.0f, 1.0f));
        EXPECT_EQ(d.value(), e.value());
    }
}

TEST(RandomStream, GeneratorMatchesPublishedPcg32Output) {
    // The reference PCG32 demo seeds with initial state 42 and stream 54.
    RandomStream pcg;
    pcg.SeedPcg(42, 54);
    const std::vector<std::uint32_t> expected = {0xa15c02b7, 0x7b47f409, 0xba1d3330,
                                                 0x83d2f293, 0xbfa4784b, 0xcbed606e};
    EXPECT_EQ(Draw(pcg, 6), expected);
}

TEST(RandomStream, SeedOneStaysTheSameAcrossBuilds) {
    // Recorded replays and reported runs are only worth keeping if seed S draws the
    // same numbers in every build: a change to the generator or to the seeding must
    // show up here. (Values taken from this generator when it was written.)
    RandomStream stream(1);
    const std::vector<std::uint32_t> expected = {0x5249c5dc, 0x01959430, 0xe7976769, 0x57d21847};
    EXPECT_EQ(Draw(stream, 4), expected);
}

TEST(RandomStreamIntRange, NeverReturnsMaxAndReachesEveryValue) {
    RandomStream stream(5);
    const struct {
        int min, max;
    } ranges[] = {{0, 1}, {0, 2}, {-3, 4}, {0, 100}, {10, 13}, {-50, -45}};
    for (const auto& r : ranges) {
        std::vector<int> seen(r.max - r.min, 0);
        for (int i = 0; i < 200 * (r.max - r.min); ++i) {
            const int v = stream.Range(r.min, r.max);
            ASSERT_GE(v, r.min);
            ASSERT_LT(v, r.max);
            ++seen[v - r.min];
        }
        for (size_t k = 0; k < seen.size(); ++k) EXPECT_GT(seen[k], 0) << r.min + static_cast<int>(k);
    }
    // The widest span works without overflow.
    for (int i = 0; i < 1000; ++i) {
        const int v = stream.Range(INT_MIN, INT_MAX);
        ASSERT_LT(v, INT_MAX);
    }
}

TEST(RandomStreamIntRange, ReturnsMinWhenMaxIsNotAboveIt) {
    RandomStream stream(8);
    EXPECT_EQ(stream.Range(5, 5), 5);
    EXPECT_EQ(stream.Range(5, 4), 5);
    EXPECT_EQ(stream.Range(0, -1), 0);  // an empty list of aim points: index 0, which the caller rejects
    EXPECT_EQ(stream.Range(INT_MAX, INT_MIN), INT_MAX);
}

TEST(RandomStreamIntRange, IsEvenlySpread) {
    // Seven buckets of 70000 draws: each within 3 % of 10000. A modulo-biased or
    // badly mixed generator drifts well past that; a fair one does not (fixed seed).
    RandomStream stream(2024);
    int counts[7] = {};
    for (int i = 0; i < 70000; ++i) ++counts[stream.Range(0, 7)];
    for (int c : counts) EXPECT_NEAR(c, 10000, 300);
}

TEST(RandomStreamFloatRange, ExtremeRawValuesGiveTheBoundsExactly) {
    EXPECT_EQ(RandomStream::UnitFromBits(0u), 0.0f);
    EXPECT_EQ(RandomStream::UnitFromBits(0xFFu), 0.0f);  // the low 8 bits are dropped
    EXPECT_EQ(RandomStream::UnitFromBits(0x100u), 1.0f / 16777215.0f);
    EXPECT_EQ(RandomStream::UnitFromBits(0xFFFFFF00u), 1.0f);
    EXPECT_EQ(RandomStream::UnitFromBits(0xFFFFFFFFu), 1.0f);
    EXPECT_LT(RandomStream::UnitFromBits(0xFFFFFEFFu), 1.0f);
    EXPECT_FLOAT_EQ(RandomStream::UnitFromBits(0x80000000u), 0.5f);

    const struct {
        float min, max;
    } bounds[] = {{0.1f, 0.8f}, {-3.3f, 1.7f}, {0.0f, 1e6f}, {-1e-3f, -1e-4f}, {100.0f, 100.5f}, {2.0f, -5.0f}};
    for (const auto& b : bounds) {
        EXPECT_EQ(RandomStream::RangeFromBits(0u, b.min, b.max), b.min);
        EXPECT_EQ(RandomStream::RangeFromBits(0xFFFFFFFFu, b.min, b.max), b.max);
        const float lo = Mathf::Min(b.min, b.max), hi = Mathf::Max(b.min, b.max);
        for (std::uint32_t raw : {0x100u, 0x7FFFFFFFu, 0xFFFFFE00u, 0xFFFFFEFFu}) {
            const float v = RandomStream::RangeFromBits(raw, b.min, b.max);
            EXPECT_GE(v, lo);
            EXPECT_LE(v, hi);
        }
    }
    EXPECT_EQ(RandomStream::RangeFromBits(0x12345678u, 4.0f, 4.0f), 4.0f);
}

TEST(RandomStreamFloatRange, DrawsStayWithinTheBoundsAndSpreadOverThem) {
    RandomStream stream(77);
    float lowest = 1.0f, highest = 0.0f;
    double sum = 0.0;
    for (int i = 0; i < 100000; ++i) {
        const float v = stream.Range(0.1f, 0.8f);
        ASSERT_GE(v, 0.1f);
        ASSERT_LE(v, 0.8f);
        lowest = Mathf::Min(lowest, v);
        highest = Mathf::Max(highest, v);
        sum += stream.value();
    }
    EXPECT_LT(lowest, 0.101f);
    EXPECT_GT(highest, 0.799f);
    EXPECT_NEAR(sum / 100000.0, 0.5, 0.005);
}

TEST(RandomFacade, IsOneSeedableStreamForTheWholeGame) {
    Random::InitState(31);
    RandomStream reference(31);
    EXPECT_EQ(Random::Range(0, 100), reference.Range(0, 100));
    EXPECT_EQ(Random::Range(0.1f, 0.8f), reference.Range(0.1f, 0.8f));
    EXPECT_EQ(Random::value(), reference.value());
    // stream() is that same stream, not a copy.
    EXPECT_EQ(Random::stream().NextU32(), reference.NextU32());
    EXPECT_EQ(&Random::stream(), &Random::stream());
    Random::InitState(31);
    EXPECT_EQ(Random::Range(0, 100), RandomStream(31).Range(0, 100));
}

}  // namespace
}  // namespace swish
