// A row whose boxes follow their lettering, laid out with the real typeface:
// a box grows away from its end and keeps its minimum, the gaps close up and
// the boxes give up their spare width before any lettering is made smaller,
// only lettering that may shrink does,
// and the row lays itself out again when a text changes, except in a game
// that draws nothing.
#include <gtest/gtest.h>

#include <string>

#include "platform/context/engine_context.h"
#include "platform/ui/row_layout.h"
#include "platform/ui/text.h"
#include "support/drawn_boxes.h"
#include "ui_fixture.h"

namespace swish {
namespace {

constexpr float kScale = 0.5f;  // the canvas scale at 540 × 960

class RowLayoutTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        Layout strip;
        strip.size = {1000, 100};
        row = Element("Row", root(), strip)->gameObject()->AddComponent<RowLayout>();
        row->middleGap = 40;
        row->leastMiddleGap = 10;
    }

    // A 200-wide box with a number in it, `padding` wider than the number.
    RowLayout::Item Counter(const std::string& name, RowLayout::Side side, const std::string& number,
                            bool shrinks = true) {
        Layout l;
        l.size = {200, 80};
        RectTransform* box = Element(name, row->transform(), l);
        GameObject* label = Element("Value", box, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {0, 0}})->gameObject();
        Text* text = label->AddComponent<Text>();
        text->text = number;
        text->fontSize = 60;
        text->alignment = TextAnchor::MiddleCenter;
        text->wrap = false;
        return {.box = box, .text = text, .side = side, .gapBefore = 20, .minWidth = 200, .shrinks = shrinks,
                .leastGapBefore = 5};
    }
    Rect Box(size_t i) const { return Ui::ScreenRectOf(row->items[i].box.get()); }
    // Screen pixels from the row's left edge.
    float FromLeft(float x) const { return x - Ui::ScreenRectOf(static_cast<RectTransform*>(row->transform())).x; }
    Rect Letters(size_t i) const { return testing::DrawnBox(*row->items[i].text); }

    RowLayout* row = nullptr;
};

TEST_F(RowLayoutTest, ABoxGrowsAwayFromItsEndAndKeepsItsMinimum) {
    row->Add(Counter("Left", RowLayout::Side::Left, "7"));
    row->Add(Counter("Right", RowLayout::Side::Right, "7"));
    EXPECT_EQ(row->Fit(kScale), 1.0f);
    const Rect leftShort = Box(0), rightShort = Box(1);
    EXPECT_NEAR(leftShort.width, 200 * kScale, 0.01f) << "a short number keeps the box as built";

    row->items[0].text->text = row->items[1].text->text = "1234567";
    EXPECT_EQ(row->Fit(kScale), 1.0f);
    const Rect leftLong = Box(0), rightLong = Box(1);
    EXPECT_GT(leftLong.width, leftShort.width);
    EXPECT_NEAR(leftLong.x, leftShort.x, 0.01f) << "the left box keeps its left edge";
    EXPECT_NEAR(FromLeft(leftLong.x), 20 * kScale, 0.01f);
    EXPECT_NEAR(rightLong.xMax(), rightShort.xMax(), 0.01f) << "the right box keeps its right edge";
    for (size_t i = 0; i < 2; ++i) EXPECT_TRUE(testing::Within(Letters(i), Box(i))) << "number " << i;
}

TEST_F(RowLayoutTest, GapsAndSpareWidthGoBeforeLetteringShrinksAndOnlyShrinkingLetteringDoes) {
    row->Add(Counter("Left", RowLayout::Side::Left, "1"));
    row->Add(Counter("Right", RowLayout::Side::Right, "1", false));
    // Lengthen the left number as far as it goes at full size.
    std::string number = "1";
    bool closedUp = false;
    while (number.size() < 60) {
        row->items[0].text->text = number + "1";
        if (row->Fit(kScale) < 1.0f) break;
        number += "1";
        const float gap = (Box(1).x - Box(0).xMax()) / kScale;
        closedUp = closedUp || gap < 39.5f;
        ASSERT_GE(gap, 10.0f - 0.01f) << "the ends keep the least middle gap";
    }
    EXPECT_TRUE(closedUp) << "the gaps closed up before the lettering shrank";
    row->items[0].text->text = number;
    ASSERT_EQ(row->Fit(kScale), 1.0f);
    EXPECT_LT(Box(1).width, 200 * kScale) << "the short number's box gave up its spare width first";
    EXPECT_TRUE(testing::Within(Letters(1), Box(1)));

    // Much longer: all closed up, and only the left lettering is smaller.
    row->items[0].text->text = std::string(number.size() * 3, '1');
    EXPECT_LT(row->Fit(kScale), 1.0f);
    EXPECT_LT(row->items[0].text->fontSize, 60);
    EXPECT_EQ(row->items[1].text->fontSize, 60) << "a box that may not shrink keeps its lettering";
    EXPECT_NEAR(FromLeft(Box(0).x), 5 * kScale, 0.01f) << "the edge gap at its least";
    EXPECT_GE(Box(1).x - Box(0).xMax(), 10 * kScale - 0.01f) << "the ends keep the least middle gap";
    EXPECT_TRUE(testing::Within(Letters(0), Box(0)));

    // Short again: everything back to full size, full width and open gaps.
    row->items[0].text->text = std::string(1, '1');
    EXPECT_EQ(row->Fit(kScale), 1.0f);
    EXPECT_EQ(row->items[0].text->fontSize, 60);
    EXPECT_NEAR(FromLeft(Box(0).x), 20 * kScale, 0.01f);
    EXPECT_NEAR(Box(1).width, 200 * kScale, 0.01f);
}

TEST_F(RowLayoutTest, TheRowFollowsItsTextsAfterTheUpdatesButNotInAGameThatDrawsNothing) {
    row->Add(Counter("Left", RowLayout::Side::Left, "1"));
    engine.Frame(1.0f / 60.0f);
    const float built = Box(0).width;
    row->items[0].text->text = "123456789";
    engine.Frame(1.0f / 60.0f);
    const float grown = Box(0).width;
    EXPECT_GT(grown, built) << "laid out again in the frame the number changed";

    EngineContext::Current().drawsNothing = true;
    row->items[0].text->text = std::string(1, '1');
    engine.Frame(1.0f / 60.0f);
    EngineContext::Current().drawsNothing = false;
    EXPECT_EQ(Box(0).width, grown) << "a headless game spends nothing on lettering";
}

}  // namespace
}  // namespace swish
