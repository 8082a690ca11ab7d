/*
 * Checks text drawing by looking at the pixels and at the measured sizes, which have to agree with
 * each other. Rendered images are examined for size, colour, coverage and the place of the second
 * line, while measurements are compared between texts, sizes and weights. The font directory and
 * whatever the font code keeps between calls are shared by all the tests, so one test draws other
 * sizes in between to look for leftovers, and the one that changes the directory has to put it
 * back.
 */
#include "platform/render/font.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace swish {
namespace {

// Counts pixels that are more than half covered; each comparison adds 1 or 0. It is only
// meaningful for text drawn in a fully opaque colour.
int OpaquePixels(const Image& img) {
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) n += img.GetPixel(x, y).a > 0.5f;
    return n;
}

TEST(Font, RendersTheTextInItsColourAtTheMeasuredSize) {
    const Color orange{1.0f, 0.5f, 0.0f, 1.0f};
    const Image img = Font::RenderText("Swish!", 48, orange, true);
    ASSERT_FALSE(img.empty());
    EXPECT_GT(OpaquePixels(img), 200);
    const Vector2 size = Font::MeasureText("Swish!", 48, true);
    EXPECT_EQ(img.width(), static_cast<int>(size.x));
    EXPECT_EQ(img.height(), static_cast<int>(size.y));
    // The image is at least as tall as the pixel size and at most half as tall again: 48 to 72
    // rows here.
    EXPECT_GE(img.height(), 48);
    EXPECT_LE(img.height(), 48 * 3 / 2);
    // Every drawn pixel carries the colour; only coverage varies.
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const Color c = img.GetPixel(x, y);
            // Pixels without coverage are skipped, since their colour is never seen.
            if (c.a == 0.0f) continue;
            ASSERT_NEAR(c.r, 1.0f, 0.01f);
            ASSERT_NEAR(c.g, 0.5f, 0.01f);
            ASSERT_NEAR(c.b, 0.0f, 0.01f);
        }
    // Alpha in the colour fades the whole text.
    const Image faint = Font::RenderText("Swish!", 48, Color{1, 1, 1, 0.5f}, true);
    float maxAlpha = 0.0f;
    for (int y = 0; y < faint.height(); ++y)
        for (int x = 0; x < faint.width(); ++x) maxAlpha = std::max(maxAlpha, faint.GetPixel(x, y).a);
    // The strongest pixel is one the glyph covers fully, so it shows the alpha of the colour
    // itself.
    EXPECT_NEAR(maxAlpha, 0.5f, 0.01f);
}

TEST(Font, WidthGrowsWithTheTextAndTheSizeAndBoldIsWider) {
    const float one = Font::MeasureText("8", 40).x;
    const float three = Font::MeasureText("888", 40).x;
    EXPECT_GT(one, 0.0f);
    // Three equal digits take three times the width of one, give or take 2 pixels for rounding.
    EXPECT_NEAR(three, 3.0f * one, 2.0f);
    EXPECT_GT(Font::MeasureText("888", 80).x, 1.8f * three);
    EXPECT_GT(Font::MeasureText("Perfect", 40, true).x, Font::MeasureText("Perfect", 40, false).x);
    // Non-ASCII text is measured, not dropped.
    EXPECT_GT(Font::MeasureText("Türkiye", 40).x, Font::MeasureText("Trkiye", 40).x);
}

TEST(Font, EmptyTextAndSeveralLines) {
    const Image empty = Font::RenderText("", 32);
    EXPECT_EQ(empty.width(), 0);
    EXPECT_EQ(Font::MeasureText("", 32).x, 0.0f);

    const Image two = Font::RenderText("x2\nCombo", 32);
    const Image single = Font::RenderText("Combo", 32);
    // "Combo" is the wider line, so it alone sets the width. The first line adds exactly one line
    // height above it.
    EXPECT_EQ(two.width(), single.width());
    EXPECT_EQ(two.height(), Font::LineHeight(32) + single.height());
    EXPECT_EQ(two.height(), static_cast<int>(Font::MeasureText("x2\nCombo", 32).y));
    // The second line is really drawn below the first.
    int lowerInk = 0;
    // Row 0 is the top, so the rows from one line height down belong to the second line.
    for (int y = Font::LineHeight(32); y < two.height(); ++y)
        for (int x = 0; x < two.width(); ++x) lowerInk += two.GetPixel(x, y).a > 0.5f;
    EXPECT_GT(lowerInk, OpaquePixels(single) / 2);
    EXPECT_GT(Font::Ascent(32), 16);
    EXPECT_LT(Font::Ascent(32), Font::LineHeight(32));
}

bool SamePixels(const Image& a, const Image& b) {
    // Sizes are compared first, so the loops below never read outside the smaller image.
    if (a.width() != b.width() || a.height() != b.height()) return false;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (!(a.GetPixel(x, y) == b.GetPixel(x, y))) return false;
    return true;
}

TEST(Font, TextIsTheSameWhateverSizesWereUsedBefore) {
    // One face serves every size: the badges try sizes one after another, labels
    // of many sizes share a frame, and the lettering must not remember the last.
    const Image first = Font::RenderText("x14 Swish!", 37, Color::white(), true);
    const Vector2 measured = Font::MeasureText("x14 Swish!", 37, true);
    const Image regular = Font::RenderText("Level 3", 37, Color::white(), false);
    // Includes the direct neighbours of 37 as well as sizes far from it, in both weights, before
    // 37 is drawn again.
    for (int px : {12, 80, 36, 38, 200}) {
        Font::RenderText("x14 Swish!", px, Color::white(), true);
        Font::RenderText("Level 3", px, Color::white(), false);
    }
    EXPECT_TRUE(SamePixels(Font::RenderText("x14 Swish!", 37, Color::white(), true), first));
    EXPECT_TRUE(SamePixels(Font::RenderText("Level 3", 37, Color::white(), false), regular));
    EXPECT_EQ(Font::MeasureText("x14 Swish!", 37, true).x, measured.x);
    EXPECT_EQ(Font::MeasureText("x14 Swish!", 37, true).y, measured.y);
    // 80 / 37 is about 2.16, so the larger size must measure more than twice as wide.
    EXPECT_GT(Font::MeasureText("x14 Swish!", 80, true).x, 2.0f * measured.x);
}

TEST(Font, MissingFontFileIsAnErrorThatNamesThePath) {
    // The directory is static state, so it is saved here and restored below for the tests that
    // follow.
    const std::string saved = Font::FontDirectory();
    Font::SetFontDirectory("/no/such/fonts");
    try {
        Font::RenderText("Nice!", 30);
        ADD_FAILURE() << "expected an error";
    } catch (const std::runtime_error& e) {
        // No weight was passed, yet the bold file is expected: bold is the default of RenderText.
        EXPECT_NE(std::string(e.what()).find("/no/such/fonts/DejaVuSans-Bold.ttf"), std::string::npos) << e.what();
    }
    EXPECT_THROW(Font::MeasureText("Nice!", 30, false), std::runtime_error);
    // The checks above don't end the test when they fail, so this restore is still reached after a
    // failed one.
    Font::SetFontDirectory(saved);
    EXPECT_FALSE(Font::RenderText("Nice!", 30).empty());
    EXPECT_EQ(Font::FontPath(true), saved + "/DejaVuSans-Bold.ttf");
}

}  // namespace
}  // namespace swish
