/*
 * Pins the conversions between float colour channels and their 8-bit and packed hex forms, then
 * the channel arithmetic and named colours.
 */
#include "platform/math/color.h"

#include <gtest/gtest.h>

#include "math_test_support.h"

namespace swish {
namespace {

TEST(Color, EightBitAndHexFormsRoundTrip) {
    const Color c = Color::FromHex(0xFF8000);
    EXPECT_EQ(c, (Color{1.0f, 128 / 255.0f, 0.0f, 1.0f}));
    EXPECT_EQ(c.ToHex(), 0xFF8000u);
    EXPECT_EQ(Color::FromHexRgba(0x11223344u).ToHexRgba(), 0x11223344u);
    EXPECT_EQ(Color::FromRgba8(0, 255, 51, 102), (Color{0, 1, 0.2f, 0.4f}));
    // Every byte value must survive the trip, so the way back has to round: truncating would lose
    // a step whenever v / 255 * 255 lands just below v.
    for (int v = 0; v < 256; ++v) {
        const auto b = static_cast<std::uint8_t>(v);
        ASSERT_EQ(Color::FromRgba8(b, b, b, b).ToRgba8(), (std::array<std::uint8_t, 4>{b, b, b, b}));
    }
    // Out-of-range channels are clamped, not wrapped.
    EXPECT_EQ((Color{1.7f, -0.2f, 0.5f, 2.0f}.ToRgba8()), (std::array<std::uint8_t, 4>{255, 0, 128, 255}));
}

TEST(Color, ArithmeticAndNamedColours) {
    EXPECT_EQ(Color::white() * (Color{0.5f, 0.25f, 1, 0.5f}), (Color{0.5f, 0.25f, 1, 0.5f}));
    // Scaling by a number takes alpha along with the other channels.
    EXPECT_EQ(Color::red() * 0.5f, (Color{0.5f, 0, 0, 0.5f}));
    // Sums are not clamped: two opaque colours give an alpha of 2.
    EXPECT_EQ(Color::red() + Color::green(), (Color{1, 1, 0, 2}));
    EXPECT_EQ(Color::clear().a, 0.0f);
    EXPECT_EQ(Color::black().a, 1.0f);
    EXPECT_EQ(Color{}.a, 1.0f);  // a default colour is opaque black
    EXPECT_NE(Color::blue(), Color::black());
    EXPECT_GT(Color::yellow().r, 0.9f);
    EXPECT_GT(Color::yellow().g, 0.9f);
    EXPECT_LT(Color::yellow().b, 0.1f);
}

}  // namespace
}  // namespace swish
