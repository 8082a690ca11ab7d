// Text labels: sharp at the screen's scale, aligned in their rect, wrapped,
// outlined, and rasterised again only when what they show changes.
#include <gtest/gtest.h>

#include <functional>

#include "platform/render/font.h"
#include "platform/render/texture.h"
#include "platform/ui/text.h"
#include "ui_fixture.h"

namespace swish {
namespace {

// Holds one label on the fixture's canvas; each test changes its fields and draws it again, with
// no engine frame run in between. `kScreen` is the label's rect in pixels at the canvas scale of
// 0.5, so 600 units are 300 px, and it holds only while the window stays 540 × 960. Tests that
// resize the window compare against font measurements instead.
class Texts : public UiTest {
protected:
    // A 600 × 300 unit label at the centre: screen 120..420 × 405..555.
    void SetUp() override {
        // The base set-up has to come first: `root()` dereferences the canvas object that it
        // creates.
        UiTest::SetUp();
        Layout l;
        l.size = {600, 300};
        label = Element("Score", root(), l)->gameObject()->AddComponent<Text>();
        label->text = "Swish 12";
        label->fontSize = 60;
    }
    // The label's one quad and its texture.
    struct Drawn {
        Rect box;
        std::shared_ptr<Texture> texture;
        Color color;
    };
    // Draws the whole canvas and expects the label to be the only thing on it, as one batch of two
    // triangles. The checks are EXPECTs because gtest's ASSERTs cannot be used in a function that
    // returns a value. With no batch the result is empty and its texture null.
    Drawn DrawLabel() {
        const UiDrawList list = Draw();
        EXPECT_EQ(list.batches.size(), 1u);
        if (list.batches.empty()) return {};
        EXPECT_EQ(list.batches[0].vertices.size(), 6u);
        return {Measure(list.batches[0].vertices).box, list.batches[0].texture, list.batches[0].vertices[0].color};
    }

    static constexpr Rect kScreen{120, 405, 300, 150};
    Text* label = nullptr;
};

TEST_F(Texts, DrawsOneTexelPerScreenPixelAtEveryWindowSize) {
    const Drawn small = DrawLabel();
    ASSERT_TRUE(small.texture);
    EXPECT_NEAR(small.box.width, float(small.texture->width()), 1e-3f);
    EXPECT_NEAR(small.box.height, float(small.texture->height()), 1e-3f);
    EXPECT_EQ(small.texture->height(), int(Font::MeasureText("Swish 12", 30, true).y)) << "60 units at scale 0.5";

    // Twice the window in both directions doubles the canvas scale to 1, so the same 60 units now
    // need letters of 60 px.
    Screen::SetSize(1080, 1920);
    const Drawn big = DrawLabel();
    EXPECT_EQ(big.texture->height(), int(Font::MeasureText("Swish 12", 60, true).y));
    EXPECT_NEAR(big.box.height, float(big.texture->height()), 1e-3f);
}

// The anchor's number encodes both directions: `a % 3` picks the column and `a / 3` the row, so 5
// is right (1.0) and middle (0.5). Screen y grows upwards, which is why the upper row has the
// factor 1. The factor is the share of the free space left before the box, and the half-pixel
// tolerance leaves room for the rounding to whole pixels.
TEST_F(Texts, NineAlignmentsPlaceTheBlockInTheRect) {
    const float h[] = {0.0f, 0.5f, 1.0f};  // left, centre, right
    const float v[] = {1.0f, 0.5f, 0.0f};  // upper, middle, lower
    for (int a = 0; a < 9; ++a) {
        SCOPED_TRACE(a);
        label->alignment = TextAnchor(a);
        const Rect box = DrawLabel().box;
        EXPECT_NEAR(box.x - kScreen.x, (kScreen.width - box.width) * h[a % 3], 0.5f);
        EXPECT_NEAR(box.y - kScreen.y, (kScreen.height - box.height) * v[a / 3], 0.5f);
        // On whole pixels, so the letters stay sharp.
        EXPECT_EQ(box.x, Mathf::Round(box.x));
        EXPECT_EQ(box.y, Mathf::Round(box.y));
    }
}

TEST_F(Texts, RasterisesAgainOnlyWhenWhatItShowsChanges) {
    const Drawn first = DrawLabel();
    // Copied as a number, because the label goes on using this same texture object and its version
    // moves with each rasterising.
    const int version = first.texture->version;
    struct Step {
        const char* what;
        std::function<void()> change;
        bool rasterises;
    } steps[] = {
        {"nothing", [] {}, false},
        {"alpha", [this] { label->color.a = 0.3f; }, false},
        {"own scale", [this] { label->transform()->SetLocalScale({1.4f, 1.4f, 1}); }, false},
        {"position", [this] { label->rectTransform()->SetAnchoredPosition({30, 40, 0}); }, false},
        {"text", [this] { label->text = "Swish 13"; }, true},
        {"colour", [this] { label->color = Color::red(); }, true},
        {"size", [this] { label->fontSize = 70; }, true},
        {"window size", [] { Screen::SetSize(1080, 1920); }, true},
        {"bold", [this] { label->bold = false; }, true},
        {"outline", [this] { label->outlineWidth = 4; }, true},
    };
    // The steps build on one another and no change is undone. `expected` rises by one for each
    // rasterising step, so a needless redraw fails as well as a missing one. Six of the ten steps
    // rasterise, which leaves the version six above the first.
    int expected = version;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.change();
        const Drawn d = DrawLabel();
        // `first` still holds the texture, so its address cannot be reused and equal pointers do
        // mean the same object.
        EXPECT_EQ(d.texture, first.texture) << "the label keeps its one texture";
        if (s.rasterises) ++expected;
        EXPECT_EQ(d.texture->version, expected);
    }
    // The label is red now: the colour is in the picture, the alpha in the vertices.
    label->color.a = 0.3f;
    const Drawn faded = DrawLabel();
    EXPECT_EQ(faded.texture->version, expected);
    EXPECT_NEAR(faded.color.a, 0.3f, 1e-6f);
    // Pure red has no green, so a green of 1 in the vertex shows that the label's colour is not
    // applied a second time there.
    EXPECT_EQ(faded.color.g, 1.0f);
    const Image& picture = faded.texture->image;
    float maxRed = 0, maxGreen = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const Color c = picture.GetPixel(x, y);
            // Only nearly opaque pixels count, which leaves out the soft edges of the letters. The
            // outline from the last step is still on; being black, it adds nothing to either
            // maximum.
            if (c.a > 0.9f) {
                maxRed = Mathf::Max(maxRed, c.r);
                maxGreen = Mathf::Max(maxGreen, c.g);
            }
        }
    EXPECT_GT(maxRed, 0.99f);
    EXPECT_LT(maxGreen, 0.01f) << "letters red, outline black";
}

TEST_F(Texts, WrapsBetweenWordsToTheRectWidth) {
    label->text = "Throw the ball into the moving hoop";
    label->wrap = false;
    const Drawn oneLine = DrawLabel();
    EXPECT_GT(oneLine.box.width, kScreen.width);
    label->wrap = true;
    const Drawn wrapped = DrawLabel();
    EXPECT_LE(wrapped.box.width, kScreen.width);
    // Subtracting the one-line height cancels whatever height the picture has beyond its lines.
    // What remains is the extra lines: a difference of two line heights means three lines.
    const int lines = Mathf::RoundToInt((wrapped.box.height - oneLine.box.height) / float(Font::LineHeight(30))) + 1;
    EXPECT_GE(lines, 2);
    // `PreferredSize` is given the canvas scale and the width in layout units and answers in
    // units, hence the factor 0.5 to compare with pixels.
    EXPECT_NEAR(label->PreferredSize(0.5f, 600).y * 0.5f, wrapped.box.height, 1e-3f);

    // Explicit breaks, and a word wider than the rect that stays whole.
    label->text = "Perfect\nshot";
    EXPECT_NEAR(DrawLabel().box.height, Font::MeasureText("Perfect\nshot", 30).y, 1e-3f);
    // Wrapping is still on here, so a word broken to fit would give a box narrower than the
    // measured word.
    label->text = "Unbelievablyfantasticallyperfect";
    EXPECT_NEAR(DrawLabel().box.width, Font::MeasureText(label->text, 30).x, 1e-3f);
}

// The wide first line sets the picture's width, so a lone "i" aligned to the left would have its
// ink far from the middle. The rows below the first line height are averaged, each pixel centre
// weighted by its alpha.
TEST_F(Texts, CentredLinesAreCentredEachOnTheirOwn) {
    label->alignment = TextAnchor::MiddleCenter;
    label->text = "WWWWWW\ni";
    const Drawn d = DrawLabel();
    const Image& picture = d.texture->image;
    // The short second line's ink sits in the middle of the picture's width.
    const int skip = Font::LineHeight(30);
    float inkSum = 0, ink = 0;
    for (int y = skip; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const float a = picture.GetPixel(x, y).a;
            inkSum += a * (float(x) + 0.5f);
            ink += a;
        }
    // Without ink the mean below would divide by zero, so the test stops here.
    ASSERT_GT(ink, 0.0f);
    EXPECT_NEAR(inkSum / ink, float(picture.width()) * 0.5f, 3.0f);
}

TEST_F(Texts, AnOutlineSurroundsTheTextWithoutMovingIt) {
    label->alignment = TextAnchor::MiddleCenter;
    const Rect plain = DrawLabel().box;
    label->outlineWidth = 6;  // 3 px
    label->outlineColor = Color::black();
    const Drawn outlined = DrawLabel();
    // Three pixels on each side add 6 in all; asking for more than 5 leaves a pixel for rounding.
    EXPECT_GT(outlined.box.width, plain.width + 5);
    EXPECT_NEAR(outlined.box.center().x, plain.center().x, 0.5f);
    EXPECT_NEAR(outlined.box.center().y, plain.center().y, 0.5f);
    label->alignment = TextAnchor::UpperLeft;
    const Rect left = DrawLabel().box;
    EXPECT_LT(left.x, kScreen.x) << "the outline reaches out past the rect edge the text is aligned to";
}

// The label is drawn before it is cloned, so it already has a picture that the copy could wrongly
// share. One of the two is switched off before each later draw, since `DrawLabel` expects a single
// batch.
TEST_F(Texts, AClonedLabelGetsItsOwnPicture) {
    const Drawn first = DrawLabel();
    GameObject* copy = Instantiate(label->gameObject(), root());
    copy->GetComponent<Text>()->text = "Bot 3";
    label->gameObject()->SetActive(false);
    const Drawn second = DrawLabel();
    EXPECT_NE(second.texture, first.texture);
    label->gameObject()->SetActive(true);
    copy->SetActive(false);
    EXPECT_EQ(DrawLabel().texture->version, first.texture->version) << "the original's picture is untouched";
}

}  // namespace
}  // namespace swish
