// Sliders, toggles and dropdowns: values, notifications, the pointer working them.
#include <gtest/gtest.h>

#include <vector>

#include "platform/ui/button.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "ui_fixture.h"

namespace swish {
namespace {

// Each control here is built by hand on the test canvas, with a listener that appends what it is
// told to a `heard` vector. Tests drive it through its setters or through pointer positions, then
// compare the value, the calls heard and the screen rects. Pointer positions and screen rects are
// in window pixels while layout sizes are in canvas units, two units to a pixel at the default
// window. State carries over from step to step inside a test, so an expected result depends on the
// steps before it.
class Sliders : public UiTest {
protected:
    // A track 800 × 40 units at the centre (screen 70..470 × 470..490), a fill
    // stretched in it and a 40-unit handle in a slide area the track's size.
    void SetUp() override {
        UiTest::SetUp();
        track = Box("Slider", root(), {800, 40})->rectTransform();
        slider = track->gameObject()->AddComponent<Slider>();
        Layout stretch;
        stretch.anchorMin = {0, 0};
        stretch.anchorMax = {1, 1};
        stretch.size = {0, 0};
        slider->fillRect = Element("Fill", track, stretch);
        slider->fillRect->gameObject()->AddComponent<UiImage>();
        RectTransform* area = Element("Handle Slide Area", track, stretch);
        Layout handle;
        handle.size = {40, 0};
        slider->handleRect = Element("Handle", area, handle);
        slider->handleRect->gameObject()->AddComponent<UiImage>();
        slider->onValueChanged.AddListener([this](float v) { heard.push_back(v); });
    }
    // Reads the handle's laid-out rect rather than the slider's value, so a test notices when the
    // two drift apart. The slide area is as wide as the track, which makes the expected centre 70
    // + 400 × the normalized value.
    float HandleX() { return slider->handleRect->ScreenRect().center().x; }

    RectTransform* track = nullptr;
    Slider* slider = nullptr;
    std::vector<float> heard;
};

// The rows run in order on one slider, so whether a call is heard depends on the row before. 25
// clamps to 20 and is heard; 30 then clamps to the same 20 and stays silent. Reordering the rows
// changes the expected results.
TEST_F(Sliders, SettingTheValueClampsAndNotifiesOnlyOnChange) {
    slider->minValue = 10;
    slider->maxValue = 20;
    struct Case {
        float set, value;
        bool heard;
    } cases[] = {
        {15, 15, true}, {15, 15, false}, {25, 20, true}, {30, 20, false}, {-5, 10, true}, {12.5f, 12.5f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.set);
        heard.clear();
        slider->SetValue(c.set);
        EXPECT_EQ(slider->value(), c.value);
        EXPECT_EQ(heard, c.heard ? std::vector<float>{c.value} : std::vector<float>{});
    }
    // Whole numbers round to the nearest: 12.6 becomes 13, and the listener gets the rounded
    // value.
    slider->wholeNumbers = true;
    heard.clear();
    slider->SetValue(12.6f);
    EXPECT_EQ(slider->value(), 13.0f);
    EXPECT_EQ(heard, std::vector<float>{13.0f});
    slider->SetValueWithoutNotify(17);
    EXPECT_EQ(slider->value(), 17.0f);
    // The one entry is still the 13 from before; the silent setter moved the value to 17 without
    // adding a call.
    EXPECT_EQ(heard.size(), 1u);
    // (17 − 10) / (20 − 10) = 0.7.
    EXPECT_NEAR(slider->normalizedValue(), 0.7f, 1e-6f);
    // A narrowed range clamps the value it already had.
    slider->maxValue = 15;
    // The range was assigned as a plain field with no setter or draw pass after it, so the clamp
    // from 17 to 15 has to show up when the value is read.
    EXPECT_EQ(slider->value(), 15.0f);
}

// The range is the default 0 to 1. At 0.25 the handle's centre is at 70 + 100 = 170 and the fill
// covers 70..170, with no draw pass needed after SetValue.
TEST_F(Sliders, FillAndHandleFollowTheValue) {
    slider->SetValue(0.25f);
    EXPECT_NEAR(HandleX(), 70 + 0.25f * 400, 1e-3f);
    EXPECT_RECT_NEAR(slider->fillRect->ScreenRect(), (Rect{70, 470, 100, 20}), 1e-3f);
    slider->maxValue = 0.5f;  // changed directly: the next pass puts the parts right
    Draw();
    // The value is still 0.25, but against a maximum of 0.5 it is now halfway, so the handle moves
    // from 170 to 270.
    EXPECT_NEAR(HandleX(), 70 + 0.5f * 400, 1e-3f);
}

// The handle's centre is at 170 and the press at 178. The drag must keep that 8 px offset: moving
// to 378 adds 200 / 400 and gives 0.75, whereas jumping to the pointer would give (378 − 70) / 400
// = 0.77.
TEST_F(Sliders, DraggingTheHandleKeepsTheGripAndPressingTheTrackJumps) {
    slider->SetValue(0.25f);
    heard.clear();
    const float grab = HandleX() + 8;  // a little right of the handle's centre
    Press({grab, 480});
    EXPECT_NEAR(slider->value(), 0.25f, 1e-6f) << "taking the handle does not move it";
    Input::Feed({true, {grab + 200, 480}});  // half the track to the right, off the slider vertically too
    Ui::ProcessPointer(scene());
    EXPECT_NEAR(slider->value(), 0.75f, 1e-5f);
    Input::Feed({true, {grab + 200, 700}});
    Ui::ProcessPointer(scene());
    EXPECT_NEAR(slider->value(), 0.75f, 1e-5f) << "only the pointer's x matters";
    Input::Feed({true, {1000, 700}});
    Ui::ProcessPointer(scene());
    // x = 1000 is far past the track's right end at 470, so the value stops at the maximum.
    EXPECT_EQ(slider->value(), 1.0f);
    Release({1000, 700});
    // Two calls for the whole gesture: taking the handle, the purely vertical move and the release
    // each left the value as it was and so were not heard.
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_NEAR(heard[0], 0.75f, 1e-5f);
    EXPECT_EQ(heard[1], 1.0f);

    // Pressing the bare track jumps there; releasing moves nothing further.
    Press({70 + 0.1f * 400, 480});
    EXPECT_NEAR(slider->value(), 0.1f, 1e-5f);
    // The release is at x = 400, which as a press would mean 0.825, so a release that moved the
    // handle would be noticed.
    Release({400, 480});
    EXPECT_NEAR(slider->value(), 0.1f, 1e-5f);

    slider->interactable = false;
    // With the slider enabled this press would give 0.825 and the drag after it 0.95; the value
    // must stay at the earlier 0.1.
    Press({400, 480});
    Input::Feed({true, {450, 480}});
    Ui::ProcessPointer(scene());
    EXPECT_NEAR(slider->value(), 0.1f, 1e-5f);
}

class Toggles : public UiTest {};

TEST_F(Toggles, AClickFlipsTheStateNotifiesAndShowsTheMark) {
    UiImage* box = Box("Sound", root(), {100, 100});
    auto* toggle = box->gameObject()->AddComponent<Toggle>();
    // The mark is a child of the box and sits over its centre, where the taps land, so the pointer
    // hits the mark while it shows and the box while it is hidden. Both must flip the toggle.
    UiImage* mark = Box("Checkmark", box->transform(), {60, 60});
    toggle->graphic = mark;
    std::vector<bool> heard;
    toggle->onValueChanged.AddListener([&](bool on) { heard.push_back(on); });

    EXPECT_TRUE(toggle->isOn());
    Tap({270, 480});
    EXPECT_FALSE(toggle->isOn());
    EXPECT_FALSE(mark->enabled);
    // One quad is six vertices. Box and mark are both untextured, so a visible mark would add its
    // six to this same batch.
    EXPECT_EQ(Draw().batches.front().vertices.size(), 6u) << "only the box is drawn";
    Tap({270, 480});
    EXPECT_TRUE(toggle->isOn());
    EXPECT_EQ(heard, (std::vector<bool>{false, true}));

    toggle->SetIsOn(true);  // no change, no call
    toggle->SetIsOnWithoutNotify(false);
    // Still the two calls from the taps: setting the state it already has is silent, and so is the
    // change to off made without notifying.
    EXPECT_EQ(heard.size(), 2u);
    toggle->interactable = false;
    Tap({270, 480});
    EXPECT_FALSE(toggle->isOn());
}

class Dropdowns : public UiTest {
protected:
    // A 400 × 100 unit dropdown at the centre: screen 170..370 × 455..505.
    void SetUp() override {
        UiTest::SetUp();
        box = Box("Difficulty", root(), {400, 100});
        dropdown = box->gameObject()->AddComponent<Dropdown>();
        dropdown->options = {"Easy", "Normal", "Hard"};
        Layout fill;
        fill.anchorMin = {0, 0};
        fill.anchorMax = {1, 1};
        fill.size = {0, 0};
        caption = Element("Label", box->transform(), fill)->gameObject()->AddComponent<Text>();
        dropdown->captionText = caption;
        dropdown->onValueChanged.AddListener([this](int v) { heard.push_back(v); });
    }

    UiImage* box = nullptr;
    Dropdown* dropdown = nullptr;
    Text* caption = nullptr;
    std::vector<int> heard;
};

TEST_F(Dropdowns, AClickOpensTheListAndPickingARowChangesTheValue) {
    // The options were assigned directly in SetUp, so the caption is checked after a draw pass has
    // brought it up to date.
    Draw();
    EXPECT_EQ(caption->text, "Easy");
    EXPECT_FALSE(dropdown->isExpanded());
    Tap({270, 480});
    ASSERT_TRUE(dropdown->isExpanded());

    // Rows as big as the dropdown, stacked below it.
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        RectTransform* row = dropdown->ItemRect(i);
        ASSERT_NE(row, nullptr);
        // The dropdown's bottom edge is at 455 and a row is 50 px high, so the rows start at y =
        // 405, 355 and 305.
        EXPECT_RECT_NEAR(row->ScreenRect(), (Rect{170, 455 - 50.0f * float(i + 1), 200, 50}), 1e-3f);
    }
    // An index past the last option gives null rather than a stray row.
    EXPECT_EQ(dropdown->ItemRect(3), nullptr);

    Tap(dropdown->ItemRect(2)->ScreenRect().center());
    EXPECT_EQ(dropdown->value(), 2);
    EXPECT_EQ(heard, std::vector<int>{2});
    EXPECT_FALSE(dropdown->isExpanded());
    Draw();
    EXPECT_EQ(caption->text, "Hard");
    // Destroyed objects go away at the end of a frame, so one has to run before looking for the
    // leftovers of the list.
    engine.Frame(1.0f / 60.0f);
    EXPECT_EQ(GameObject::Find("Dropdown List"), nullptr);
    EXPECT_EQ(root()->Find("Dropdown List"), nullptr) << "the list objects are removed";

    // Picking the row already chosen changes nothing.
    Tap({270, 480});
    Tap(dropdown->ItemRect(2)->ScreenRect().center());
    // Still the single call from the first pick; choosing row 2 again leaves the value at 2 and is
    // not heard.
    EXPECT_EQ(heard.size(), 1u);
}

TEST_F(Dropdowns, AClickElsewhereClosesTheListWithoutAChange) {
    UiImage* behind = Box("behind", root(), {100, 100}, {0, 600, 0});
    behind->transform()->SetAsFirstSibling();
    int behindClicks = 0;
    behind->gameObject()->AddComponent<Button>()->onClick.AddListener([&] { ++behindClicks; });

    Tap({270, 480});
    ASSERT_TRUE(dropdown->isExpanded());
    // This point is above the dropdown (455..505), and the rows hang below it, so the tap picks no
    // option.
    Tap({270, 630});  // over the button behind the open list
    EXPECT_FALSE(dropdown->isExpanded());
    EXPECT_EQ(behindClicks, 0) << "the click that closes the list goes no further";
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(dropdown->value(), 0);

    // Tapping the dropdown again closes it too.
    Tap({270, 480});
    Tap({270, 480});
    EXPECT_FALSE(dropdown->isExpanded());
}

TEST_F(Dropdowns, TheListOpensUpwardsWhenThereIsNoRoomBelow) {
    // 910 units down is 455 px, which moves the centre from y = 480 to 25. Three rows need 150 px
    // and there are none below, so the list takes 50..200 above the box, with row 0 at 150 and row
    // 2 at 50.
    box->rectTransform()->SetAnchoredPosition({0, -910, 0});  // at the bottom edge: screen 0..50
    Tap({270, 25});
    ASSERT_TRUE(dropdown->isExpanded());
    // The first option stays on top of the list.
    EXPECT_RECT_NEAR(dropdown->ItemRect(0)->ScreenRect(), (Rect{170, 150, 200, 50}), 1e-3f);
    EXPECT_RECT_NEAR(dropdown->ItemRect(2)->ScreenRect(), (Rect{170, 50, 200, 50}), 1e-3f);
}

// With three options the valid indices are 0 to 2, so 7 becomes 2 and −1 becomes 0; listeners hear
// the clamped values.
TEST_F(Dropdowns, SettingTheValueClampsAndNotifies) {
    dropdown->SetValue(7);
    EXPECT_EQ(dropdown->value(), 2);
    dropdown->SetValue(-1);
    EXPECT_EQ(dropdown->value(), 0);
    dropdown->SetValueWithoutNotify(1);
    EXPECT_EQ(heard, (std::vector<int>{2, 0}));
    // The silent setter skips the listeners but still updates the caption, here without a draw
    // pass.
    EXPECT_EQ(caption->text, "Normal");
    dropdown->options.clear();
    // The index was 1; with no options left it reads as 0 instead of pointing past the end.
    EXPECT_EQ(dropdown->value(), 0);
    Tap({270, 480});
    EXPECT_FALSE(dropdown->isExpanded()) << "an empty list does not open";
}

}  // namespace
}  // namespace swish
