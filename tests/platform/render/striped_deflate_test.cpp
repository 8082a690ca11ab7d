#include "platform/render/striped_deflate.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wsign-compare"
#include <stb/stb_image.h>  // its zlib reader is a second, independent inflater
#pragma GCC diagnostic pop

namespace swish {
namespace {

// Rows of a picture-like pattern: runs that repeat from row to row (so a strip
// refers back into the one before it), with some noise.
std::vector<std::uint8_t> Pattern(std::size_t size) {
    std::vector<std::uint8_t> bytes(size);
    std::uint32_t noise = 12345;
    for (std::size_t i = 0; i < size; ++i) {
        noise = noise * 1103515245u + 12345u;
        bytes[i] = static_cast<std::uint8_t>((i % 2160) / 40 * 7 + ((noise >> 16) % 5 == 0 ? (noise >> 24) : 0));
    }
    return bytes;
}

std::vector<std::uint8_t> Inflate(const std::vector<std::uint8_t>& stream) {
    int length = 0;
    char* out = stbi_zlib_decode_malloc(reinterpret_cast<const char*>(stream.data()), int(stream.size()), &length);
    if (!out) return {0xDE, 0xAD};  // never what was deflated: the inflater refused the stream
    std::vector<std::uint8_t> bytes(out, out + length);
    std::free(out);
    return bytes;
}

TEST(StripedDeflate, InflatesToTheInputAtEverySizeAroundTheStrips) {
    const std::size_t s = kDeflateStripBytes;
    for (std::size_t size : {std::size_t(0), std::size_t(1), std::size_t(1000), s - 1, s, s + 1, 3 * s,
                             3 * s + 17, 9 * s + 4321}) {
        SCOPED_TRACE(size);
        const std::vector<std::uint8_t> input = Pattern(size);
        const std::vector<std::uint8_t> stream = DeflateInStrips(input.data(), input.size());
        ASSERT_FALSE(stream.empty());
        EXPECT_EQ(Inflate(stream), input);
        // Made on the strips' threads as they need it, the input gives the same stream.
        const auto source = [&input](std::size_t begin, std::size_t n, std::uint8_t* out) {
            std::copy(input.begin() + std::ptrdiff_t(begin), input.begin() + std::ptrdiff_t(begin + n), out);
        };
        EXPECT_EQ(DeflateInStrips(input.size(), source), stream);
        if (size >= 1000) {
            EXPECT_LT(stream.size(), input.size());
        }
    }
}

TEST(StripedDeflate, TheSameInputGivesTheSameBytes) {
    const std::vector<std::uint8_t> input = Pattern(5 * kDeflateStripBytes + 99);
    EXPECT_EQ(DeflateInStrips(input.data(), input.size()), DeflateInStrips(input.data(), input.size()));
}

// Each strip starts from the bytes before it: a strip that opens by repeating
// the end of the one before it costs a few back-references for that part,
// where noise costs its own size.
TEST(StripedDeflate, AStripLooksBackIntoTheOneBeforeIt) {
    constexpr std::size_t kRepeated = 20000;
    std::vector<std::uint8_t> input(2 * kDeflateStripBytes);
    std::uint32_t noise = 99;
    for (std::uint8_t& b : input) {
        noise = noise * 1664525u + 1013904223u;
        b = static_cast<std::uint8_t>(noise >> 24);
    }
    std::copy(input.begin() + (kDeflateStripBytes - kRepeated), input.begin() + kDeflateStripBytes,
              input.begin() + kDeflateStripBytes);
    const std::vector<std::uint8_t> stream = DeflateInStrips(input.data(), input.size());
    EXPECT_EQ(Inflate(stream), input);
    EXPECT_LT(stream.size(), input.size() - kRepeated * 9 / 10);
}

}  // namespace
}  // namespace swish
