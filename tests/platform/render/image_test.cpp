/*
 * Paints small pictures in memory and compares single pixels, or the summed alpha of a whole
 * picture, with values worked out by hand. The tests share no state: each builds its own Image,
 * draws on it or transforms it, then reads it back as colours or raw bytes. CoveredArea turns
 * anti-aliased edges into one number that can be held against a formula, and ExpectColorNear
 * allows for rounding to bytes. The PNG tests write to the temporary folder and decode with
 * stb_image, whose implementation is compiled into this file, so a separate reader judges the
 * writer.
 */
#include "platform/render/image.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wsign-compare"
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

namespace swish {
namespace {

constexpr float kPi = 3.14159265f;

// Sum of alpha over the picture: the painted area in pixels.
float CoveredArea(const Image& img) {
    // A pixel half covered by white adds 0.5, so edge pixels count by their share. The sum equals
    // an area just for opaque paint on a clear picture; a colour of alpha 0.5 would halve it.
    float sum = 0.0f;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) sum += img.GetPixel(x, y).a;
    return sum;
}

// The default tolerance is one and a half steps of an 8-bit channel, about 0.0059: a result may be
// one step off through rounding, but not two.
void ExpectColorNear(Color actual, Color expected, float tolerance = 1.5f / 255.0f) {
    EXPECT_NEAR(actual.r, expected.r, tolerance);
    EXPECT_NEAR(actual.g, expected.g, tolerance);
    EXPECT_NEAR(actual.b, expected.b, tolerance);
    EXPECT_NEAR(actual.a, expected.a, tolerance);
}

TEST(Image, PixelsAreRgbaRowsFromTheTopAndOutOfRangeIsIgnored) {
    Image img(3, 2, Color::black());
    ASSERT_EQ(img.pixels().size(), 3u * 2u * 4u);
    img.SetPixel(2, 1, Color{1.0f, 0.5f, 0.0f, 0.25f});
    // Row 1, column 2 of a picture three pixels wide: (1 * 3 + 2) * 4 = 20, the first byte of the
    // last pixel. Rows follow each other without padding, as the size of 24 bytes confirms.
    const std::uint8_t* last = img.data() + (1 * 3 + 2) * 4;
    EXPECT_EQ(last[0], 255);
    // 0.5 * 255 = 127.5 and 0.25 * 255 = 63.75, so channels round to the nearest byte; truncation
    // would give 127 and 63.
    EXPECT_EQ(last[1], 128);
    EXPECT_EQ(last[2], 0);
    EXPECT_EQ(last[3], 64);
    // Each write lies one step past an edge: left of column 0, right of column 2, below row 1. An
    // unchecked offset for (3, 0) would land on pixel (0, 1).
    img.SetPixel(-1, 0, Color::white());
    img.SetPixel(3, 0, Color::white());
    img.BlendPixel(0, 2, Color::white());
    EXPECT_EQ(img.GetPixel(5, 5), Color::clear());
    EXPECT_EQ(img.GetPixel(0, 0), Color::black());
    EXPECT_TRUE(Image(0, 5).empty());
    EXPECT_TRUE(Image(-3, 5).empty());
}

TEST(Image, BlendingOverKeepsStraightAlphaColours) {
    // Half red over opaque blue mixes; over nothing it stays red, half transparent
    // (no dark fringe from premultiplying against black).
    Image img(2, 1);
    img.SetPixel(0, 0, Color::blue());
    // Over opaque blue each colour weighs 0.5 and alpha is 0.5 + 0.5 = 1. Over clear the alpha is
    // 0.5, and the weighted red of 0.5 is divided by it, which brings red back to 1.
    img.BlendPixel(0, 0, Color{1.0f, 0.0f, 0.0f, 0.5f});
    img.BlendPixel(1, 0, Color{1.0f, 0.0f, 0.0f, 0.5f});
    ExpectColorNear(img.GetPixel(0, 0), Color{0.5f, 0.0f, 0.5f, 1.0f});
    ExpectColorNear(img.GetPixel(1, 0), Color{1.0f, 0.0f, 0.0f, 0.5f});
    // Coverage scales the source alpha.
    img.BlendPixel(1, 0, Color::white(), 0.0f);
    ExpectColorNear(img.GetPixel(1, 0), Color{1.0f, 0.0f, 0.0f, 0.5f});
}

TEST(Image, CircleIsOpaqueInsideClearOutsideAndSmoothAtTheEdge) {
    Image img(64, 64);
    // A fractional radius makes the rim cut through pixels, so there are partial values to test.
    const float r = 19.8f;
    img.FillCircle(Vector2{32.0f, 32.0f}, r, Color::white());
    // Pixel centres sit at half coordinates: (31, 31) is centred at (31.5, 31.5), deep inside,
    // while column 54 is centred 22.5 to the right of the middle, past the radius.
    EXPECT_FLOAT_EQ(img.GetPixel(31, 31).a, 1.0f);
    EXPECT_FLOAT_EQ(img.GetPixel(32 + 22, 32).a, 0.0f);
    EXPECT_FLOAT_EQ(img.GetPixel(0, 0).a, 0.0f);
    // Pixel 51's centre lies 19.5 from the centre, 0.3 inside the edge: partial.
    const float edge = img.GetPixel(51, 31).a;
    // Loose bounds leave the exact falloff open and reject a hard edge, whose alpha would be 0 or
    // 1.
    EXPECT_GT(edge, 0.2f);
    EXPECT_LT(edge, 0.9f);
    // Anti-aliasing that is right on average paints the true area.
    EXPECT_NEAR(CoveredArea(img), kPi * r * r, kPi * r * r * 0.005f);
}

TEST(Image, ShapesPaintTheirTrueArea) {
    struct Case {
        const char* name;
        void (*draw)(Image&);
        float area;
    };
    // The rounded rect loses what lies outside the quarter circles in its four 10 by 10 corners:
    // 2400 - (4 - π) * 100 ≈ 2314. Round caps add two half discs of half the stroke width, so the
    // line gains 25π and the arc of width 6 gains 9π.
    const Case cases[] = {
        {"rect with fractional edges", [](Image& i) { i.FillRect(10.25f, 10.5f, 20.5f, 7.0f, Color::white()); },
         20.5f * 7.0f},
        {"ellipse", [](Image& i) { i.FillEllipse(Vector2{50, 40}, Vector2{30, 12}, Color::white()); },
         kPi * 30.0f * 12.0f},
        {"ring", [](Image& i) { i.FillRing(Vector2{50, 50}, 30.0f, 20.0f, Color::white()); },
         kPi * (30.0f * 30.0f - 20.0f * 20.0f)},
        {"rounded rect", [](Image& i) { i.FillRoundedRect(10, 10, 60, 40, 10, Color::white()); },
         60.0f * 40.0f - (4.0f - kPi) * 100.0f},
        {"triangle", [](Image& i) { i.FillPolygon({{10, 10}, {90, 10}, {10, 70}}, Color::white()); },
         0.5f * 80.0f * 60.0f},
        {"line with round caps", [](Image& i) { i.DrawLine({20, 50}, {80, 50}, 10.0f, Color::white()); },
         60.0f * 10.0f + kPi * 25.0f},
        {"half-circle arc", [](Image& i) { i.DrawArc({50, 50}, 30, 0.0f, kPi, 6.0f, Color::white()); },
         kPi * 30.0f * 6.0f + kPi * 9.0f},
    };
    for (const Case& c : cases) {
        Image img(100, 100);
        c.draw(img);
        // One per cent is about 1.4 pixels for the 20.5 by 7 rectangle. A new shape must fit
        // inside the 100 by 100 picture, since clipped parts would be missing from the sum.
        EXPECT_NEAR(CoveredArea(img), c.area, c.area * 0.01f) << c.name;
    }
}

TEST(Image, PolygonInsideTestHandlesConcaveShapesAndEitherWinding) {
    // An L: the notch at the top right must stay empty.
    const std::vector<Vector2> ell = {{10, 10}, {30, 10}, {30, 40}, {60, 40}, {60, 60}, {10, 60}};
    // The same corners walked the other way round. A fill that depended on orientation would give
    // two different pictures, which the byte comparison catches.
    std::vector<Vector2> reversed(ell.rbegin(), ell.rend());
    Image a(70, 70), b(70, 70);
    a.FillPolygon(ell, Color::white());
    b.FillPolygon(reversed, Color::white());
    EXPECT_EQ(a.pixels(), b.pixels());
    EXPECT_FLOAT_EQ(a.GetPixel(45, 20).a, 0.0f);   // in the notch
    EXPECT_FLOAT_EQ(a.GetPixel(20, 20).a, 1.0f);   // upright bar
    EXPECT_FLOAT_EQ(a.GetPixel(50, 50).a, 1.0f);   // foot
    // The upright bar is 20 by 50 and the foot beside it 30 by 20, so 1600 pixels in all.
    EXPECT_NEAR(CoveredArea(a), 20.0f * 50.0f + 30.0f * 20.0f, 10.0f);
}

TEST(Image, PaintFunctionsColourShapesWherePainted) {
    Image img(40, 40);
    // The colour changes at y = 20, between pixel rows 19 and 20, so no pixel straddles the split.
    img.FillRect(0, 0, 40, 40, [](float, float y) { return y < 20.0f ? Color::red() : Color::blue(); });
    ExpectColorNear(img.GetPixel(5, 5), Color::red());
    ExpectColorNear(img.GetPixel(5, 35), Color::blue());
}

TEST(Image, BlendImageCopiesAtOneToOneAndScales) {
    // White on one diagonal and black on the other, so a copy mirrored along one axis shows up.
    Image checker(2, 2);
    checker.SetPixel(0, 0, Color::white());
    checker.SetPixel(1, 1, Color::white());
    checker.SetPixel(1, 0, Color::black());
    checker.SetPixel(0, 1, Color::black());

    Image copy(4, 4);
    // At scale 1 and a whole-number offset, source (0, 0) lands on (1, 2) and (1, 1) on (2, 3)
    // without mixing, so exact equality is expected.
    copy.BlendImage(checker, Vector2{1.0f, 2.0f});
    EXPECT_EQ(copy.GetPixel(1, 2), Color::white());
    EXPECT_EQ(copy.GetPixel(2, 2), Color::black());
    EXPECT_EQ(copy.GetPixel(2, 3), Color::white());
    EXPECT_EQ(copy.GetPixel(0, 0), Color::clear());
    EXPECT_EQ(copy.GetPixel(3, 3), Color::clear());

    // Enlarged 4×: the middle of each quadrant holds its source colour.
    Image big(8, 8);
    // Source pixel (0, 0) covers target columns and rows 0 to 3, and (1, 0) covers columns 4 to 7.
    // The points tested keep away from the seams, where filtering may mix colours.
    big.BlendImage(checker, Vector2{0.0f, 0.0f}, 4.0f);
    ExpectColorNear(big.GetPixel(1, 1), Color::white(), 0.02f);
    ExpectColorNear(big.GetPixel(6, 1), Color::black(), 0.02f);

    // Shrunk: a fine checker averages to grey instead of aliasing to one colour.
    Image fine(8, 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) fine.SetPixel(x, y, (x + y) % 2 ? Color::black() : Color::white());
    Image small(4, 4);
    // Each target pixel covers a 4 by 4 block with eight white and eight black pixels, so the mean
    // is 0.5. Taking a single sample would return 0 or 1.
    small.BlendImage(fine, Vector2{0.0f, 0.0f}, 0.25f);
    ExpectColorNear(small.GetPixel(0, 0), Color{0.5f, 0.5f, 0.5f, 1.0f}, 0.02f);

    // The tint multiplies.
    Image tinted(2, 2);
    tinted.BlendImage(checker, Vector2{0, 0}, 1.0f, Color{1.0f, 0.0f, 0.0f, 0.5f});
    ExpectColorNear(tinted.GetPixel(0, 0), Color{1.0f, 0.0f, 0.0f, 0.5f});
}

TEST(Image, ResizedAveragesWithoutDarkeningTransparentEdges) {
    // Half opaque red, half fully transparent *black*: the average must stay red.
    Image img(4, 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x) img.SetPixel(x, y, Color::red());
    // Four of the eight source pixels are opaque, so alpha is 0.5. Red weighed by alpha is 4 / 4 =
    // 1; a plain average would give 0.5.
    const Image small = img.Resized(1, 1);
    ASSERT_EQ(small.width(), 1);
    ExpectColorNear(small.GetPixel(0, 0), Color{1.0f, 0.0f, 0.0f, 0.5f});
    const Image big = img.Resized(8, 4);
    EXPECT_EQ(big.width(), 8);
    ExpectColorNear(big.GetPixel(0, 0), Color::red());
    EXPECT_FLOAT_EQ(big.GetPixel(7, 3).a, 0.0f);
}

TEST(Image, CroppedAndTrimmedKeepThePixels) {
    Image img(10, 8);
    img.SetPixel(3, 2, Color::red());
    // Faint but not zero, so Trimmed has to count this pixel as painted.
    img.SetPixel(6, 5, Color{0.0f, 0.0f, 1.0f, 0.1f});
    // The box spans columns 3 to 6 and rows 2 to 5, which makes the two marked pixels its opposite
    // corners.
    const Image part = img.Cropped(3, 2, 4, 4);
    ASSERT_EQ(part.width(), 4);
    EXPECT_EQ(part.GetPixel(0, 0), Color::red());
    EXPECT_EQ(part.GetPixel(3, 3), img.GetPixel(6, 5));
    EXPECT_EQ(img.Cropped(8, 6, 10, 10).width(), 2);   // clipped to the picture
    EXPECT_TRUE(img.Cropped(20, 0, 5, 5).empty());

    // The marked pixels bound a 4 by 4 area, and the margin of 1 adds a clear pixel on each side,
    // so the content starts at (1, 1).
    const Image trimmed = img.Trimmed(1);
    ASSERT_EQ(trimmed.width(), 4 + 2);
    ASSERT_EQ(trimmed.height(), 4 + 2);
    EXPECT_EQ(trimmed.GetPixel(1, 1), Color::red());
    EXPECT_EQ(trimmed.GetPixel(4, 4), img.GetPixel(6, 5));
    EXPECT_EQ(trimmed.GetPixel(0, 0), Color::clear());
    EXPECT_TRUE(Image(5, 5).Trimmed().empty());
}

TEST(Image, OutlineSurroundsTheShapeAndKeepsItOnTop) {
    Image dot(20, 20);
    dot.FillCircle(Vector2{10, 10}, 5.0f, Color::white());
    const Image out = dot.Outlined(3.0f, Color::black());
    // The picture grows equally on both sides, so half the difference in width is the shift from
    // dot's coordinates to out's.
    const int pad = (out.width() - dot.width()) / 2;
    ASSERT_EQ(pad, 4);
    EXPECT_EQ(out.height(), dot.height() + 2 * pad);
    const int c = 10 + pad;
    ExpectColorNear(out.GetPixel(c, c), Color::white());
    ExpectColorNear(out.GetPixel(c + 6, c), Color::black());       // 6.5 from the centre: in the band 5..8
    EXPECT_FLOAT_EQ(out.GetPixel(c + 10, c).a, 0.0f);              // 10.5: well past it
    // The band is round: the diagonal reaches as far as the axis.
    EXPECT_NEAR(out.GetPixel(c + 4, c + 4).a, 1.0f, 0.01f);        // 4.5·√2 ≈ 6.4
    EXPECT_FLOAT_EQ(out.GetPixel(c + 7, c + 7).a, 0.0f);           // 7.5·√2 ≈ 10.6
    // Its outer edge sits about 8 pixels from the centre.
    EXPECT_NEAR(CoveredArea(out), kPi * 64.0f, kPi * 64.0f * 0.06f);
}

TEST(Image, ShadowFallsAtTheOffsetUnderThePicture) {
    Image square(10, 10, Color::white());
    // The picture grows by the offset alone. The square stays at the origin, and the shadow covers
    // columns 4 to 13 and rows 6 to 15.
    const Image out = square.WithShadow(Vector2{4.0f, 6.0f}, Color::black());
    ASSERT_EQ(out.width(), 14);
    ASSERT_EQ(out.height(), 16);
    EXPECT_EQ(out.GetPixel(0, 0), Color::white());
    EXPECT_EQ(out.GetPixel(9, 9), Color::white());
    EXPECT_EQ(out.GetPixel(12, 14), Color::black());
    EXPECT_EQ(out.GetPixel(12, 2), Color::clear());
    // Softened: the shadow's edge fades rather than stopping.
    const Image soft = square.WithShadow(Vector2{0.0f, 8.0f}, Color::black(), 4.0f);
    // The row is counted from the bottom because softening may enlarge the picture.
    const float nearEdge = soft.GetPixel(5, soft.height() - 4).a;
    EXPECT_GT(nearEdge, 0.05f);
    EXPECT_LT(nearEdge, 0.95f);
}

TEST(Image, WritePngRoundTripsAndReportsFailure) {
    Image img(5, 3);
    img.SetPixel(4, 2, Color{1.0f, 0.0f, 0.0f, 0.5f});
    img.SetPixel(0, 0, Color::blue());
    const std::string path = (std::filesystem::temp_directory_path() / "swish_image_test.png").string();
    ASSERT_TRUE(WritePng(img, path));
    int w = 0, h = 0, n = 0;
    // Asking for four channels makes back hold w * h * 4 bytes whatever the file stores, so it
    // lines up with pixels(). The buffer is ours until stbi_image_free.
    unsigned char* back = stbi_load(path.c_str(), &w, &h, &n, 4);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(w, 5);
    EXPECT_EQ(h, 3);
    // PNG is lossless and stores straight alpha, so the half-transparent red must return byte for
    // byte.
    EXPECT_TRUE(std::equal(img.pixels().begin(), img.pixels().end(), back));
    stbi_image_free(back);
    std::filesystem::remove(path);

    EXPECT_FALSE(WritePng(img, "/nonexistent-folder/x.png"));
    EXPECT_FALSE(WritePng(Image(), path));
}

// A window's screenshot is deflated in strips: a picture of many of them comes back whole.
TEST(Image, WritePngRoundTripsAScreenSizedPicture) {
    Image img(540, 960, Color{0.3f, 0.6f, 0.9f, 1.0f});
    img.FillCircle({270, 480}, 200, Color{1.0f, 0.5f, 0.1f, 1.0f});
    img.FillRect(0, 700, 540, 37.5f, Color{0.1f, 0.1f, 0.2f, 0.7f});
    // Puts a white pixel on every seventh row, such as column 91 on row 7. This breaks up long
    // equal runs, so a strip lost, repeated or moved is more likely to show as a mismatch.
    for (int y = 0; y < img.height(); y += 7) img.SetPixel((y * 13) % img.width(), y, Color::white());
    const std::string path = (std::filesystem::temp_directory_path() / "swish_image_screen_test.png").string();
    ASSERT_TRUE(WritePng(img, path));
    int w = 0, h = 0, n = 0;
    unsigned char* back = stbi_load(path.c_str(), &w, &h, &n, 4);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(w, 540);
    EXPECT_EQ(h, 960);
    EXPECT_TRUE(std::equal(img.pixels().begin(), img.pixels().end(), back));
    stbi_image_free(back);
    std::filesystem::remove(path);
}

}  // namespace
}  // namespace swish
