// The developer's utilities: the frame-rate readout, the haptics test panel,
// the camera presets by screen size, and the rotating ornament.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "hud/camera_resolution_settings.h"
#include "hud/fps_viewer.h"
#include "hud/rotating_menu_asset.h"
#include "hud/vibration.h"
#include "platform/input/input.h"
#include "platform/scene/engine.h"
#include "platform/scene/game_object.h"
#include "support/engine/recording_haptics.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace swish {
namespace {

// Fixture for the utilities: an engine with an empty scene, and a haptics recorder in place of a
// real device. The screen size and the haptics target are static, so they outlive a test; SetUp
// and TearDown both set the size to 540 x 960 because several tests change it.
class DeviceUtilities : public ::testing::Test {
protected:
    void SetUp() override {
        Screen::SetSize(540, 960);
        engine.scenes().OpenNow("utilities", nullptr);
        Haptics::Use(&haptics);
    }
    void TearDown() override {
        // The recorder is a member of the fixture, so it is unhooked here, before it is destroyed
        // and the static pointer is left dangling.
        Haptics::Use(nullptr);
        Screen::SetSize(540, 960);
    }
    // Builds a canvas carrying the viewer and a child label. The label starts with a marker text,
    // so a test can tell the frame in which the viewer first writes to it. Each call adds another
    // canvas of the same name.
    Text* Readout() {
        GameObject* canvas = GameObject::Create<RectTransform>("FPS Canvas");
        auto* label = GameObject::Create<RectTransform>("FPS", canvas->transform())->AddComponent<Text>();
        label->text = "scene text";
        canvas->AddComponent<FPSViewer>()->FPS = label;
        return label;
    }
    // Declared before the engine, so it is destroyed after it.
    RecordingHaptics haptics;
    Engine engine;
};

TEST_F(DeviceUtilities, AtASteady60TheReadoutShows60FpsAnd16Point7MsAfterHalfASecond) {
    Text* label = Readout();
    int firstUpdate = 0;
    // Stops at the first change of text, so the check below reads the result of the first window:
    // 1000 / 60 = 16.67, shown as 16.7.
    for (int frame = 1; frame <= 40 && !firstUpdate; ++frame) {
        engine.Frame(1.0f / 60.0f);
        if (label->text != "scene text") firstUpdate = frame;
    }
    // The 30th frame brings the window to 0.5 s.
    EXPECT_EQ(firstUpdate, 30);
    EXPECT_EQ(label->text, "60 FPS\n16.7 ms");
}

TEST_F(DeviceUtilities, TheReadoutIsTheMeanOfTheFrameRatesNotFramesOverTime) {
    Text* label = Readout();
    // Alternate frames at 90 and at (just under) 30 frames a second: the window
    // closes on 12 of each, 0.533 s. Frames over time would say 45.
    for (int frame = 0; frame < 24; ++frame) engine.Frame(frame % 2 == 0 ? 1.0f / 90.0f : 1.0f / 30.01f);
    // Mean rate: (90 + 30.01) / 2 = 60.005, and the milliseconds follow from that rate, 1000 /
    // 60.005 = 16.7; the mean frame time would be 22.2. The slow rate is 30.01 because at exactly
    // 30 the 23rd frame would already reach 0.5 s (12/90 + 11/30), leaving the window's end to
    // rounding. With 30.01 it stands at 0.4999 s there, and the 24th frame closes it.
    EXPECT_EQ(label->text, "60 FPS\n16.7 ms");
    auto* viewer = GameObject::Find("FPS Canvas")->GetComponent<FPSViewer>();
    EXPECT_EQ(viewer->fpsTimeCounter, 0);  // a new window has begun
    EXPECT_EQ(viewer->fpsTimer, 0.0f);
}

TEST_F(DeviceUtilities, TheReadoutSitsATwentiethOfTheScreenHeightBelowItsAnchor) {
    struct Case {
        int width, height;
        float down;  // layout units
    };
    // The height alone decides: 2340 / 20 = 117. The odd height 1921 gives 96.05, which an integer
    // division would cut to 96.
    for (const Case& c : {Case{1080, 2340, 117}, Case{720, 1520, 76}, Case{1080, 1921, 96.05f}}) {
        SCOPED_TRACE(c.height);
        Screen::SetSize(c.width, c.height);
        Text* label = Readout();
        engine.Frame(1.0f / 60.0f);
        EXPECT_EQ(label->rectTransform()->anchoredPosition(), Vector3(0, -c.down, 0));
    }
}

TEST_F(DeviceUtilities, WithoutALabelTheReadoutDoesNothing) {
    GameObject* canvas = GameObject::Create<RectTransform>("FPS Canvas");
    auto* viewer = canvas->AddComponent<FPSViewer>();
    // Forty frames run past the 30 that would close a window. Stopping at 30 could hide a viewer
    // that still counts, since its counters would just have been reset.
    for (int i = 0; i < 40; ++i) engine.Frame(1.0f / 60.0f);
    EXPECT_EQ(viewer->fpsTimeCounter, 0);
    EXPECT_EQ(viewer->fpsCount, 0.0f);
}

TEST_F(DeviceUtilities, TheHapticsPanelPlaysTheKindPickedInTheDropdown) {
    GameObject* panel = GameObject::Create<RectTransform>("Tester");
    auto* dropdown = GameObject::Create<RectTransform>("Dropdown", panel->transform())->AddComponent<Dropdown>();
    // Two entries more than there are kinds, for the out-of-range choices further down.
    for (int i = 0; i < 12; ++i) dropdown->options.push_back("entry " + std::to_string(i));
    auto* label = GameObject::Create<RectTransform>("Label", panel->transform())->AddComponent<Text>();
    auto* vibration = GameObject::Create("Vibration")->AddComponent<Vibration>();
    vibration->tester = panel;
    vibration->dropdown = dropdown;
    vibration->text = label;
    // SetVib reads the choice from the dropdown itself, so the index passed to the listener is
    // ignored.
    dropdown->onValueChanged.AddListener([vibration](int) { vibration->SetVib(); });
    engine.Frame(1.0f / 60.0f);

    // Before any choice the kind is none.
    vibration->Vibrate();
    EXPECT_EQ(label->text, "None");

    struct Case {
        int index;
        HapticTypes kind;
    };
    const std::vector<Case> table = {
        {0, HapticTypes::None},        {1, HapticTypes::MediumImpact}, {2, HapticTypes::Success},
        {3, HapticTypes::SoftImpact},  {4, HapticTypes::Failure},      {5, HapticTypes::HeavyImpact},
        {6, HapticTypes::LightImpact}, {7, HapticTypes::MediumImpact}, {8, HapticTypes::RigidImpact},
        {9, HapticTypes::Selection},
    };
    for (const Case& c : table) {
        SCOPED_TRACE(c.index);
        dropdown->SetValue(c.index == 0 ? 1 : 0);  // somewhere else first, so the choice is a change
        dropdown->SetValue(c.index);
        // Drops anything recorded while choosing, so the single call counted below comes from
        // Vibrate.
        haptics.calls.clear();
        vibration->Vibrate();
        ASSERT_EQ(haptics.calls.size(), 1u);
        EXPECT_EQ(haptics.calls[0], (RecordingHaptics::Call{false, c.kind, false}));  // no plain fallback
        EXPECT_EQ(label->text, HapticName(c.kind));
    }
    // Entries past the ten kinds change nothing.
    dropdown->SetValue(7);
    dropdown->SetValue(10);
    EXPECT_EQ(vibration->kind(), HapticTypes::MediumImpact);
    dropdown->SetValue(11);
    EXPECT_EQ(vibration->kind(), HapticTypes::MediumImpact);

    haptics.calls.clear();
    vibration->VibrateFunction();
    // The chosen kind is still MediumImpact, yet the call carries None: the plain vibration does
    // not use the dropdown's choice.
    EXPECT_EQ(haptics.calls, (std::vector<RecordingHaptics::Call>{{true, HapticTypes::None, false}}));
    EXPECT_EQ(label->text, "Vibrate Function");

    vibration->OpenClose();
    EXPECT_FALSE(panel->activeSelf());
    vibration->OpenClose();
    EXPECT_TRUE(panel->activeSelf());
}

TEST_F(DeviceUtilities, TheCameraTakesThePresetOfTheScreenItStartsOn) {
    struct Case {
        int w, h;
        bool fhd;
    };
    const Vector3 hdAt{0, 9, -14}, hdTurn{24, 0, 0}, fhdAt{0, 10.5f, -16}, fhdTurn{27, 0, 0};
    // The cases sit on both sides of each limit. The FHD preset needs a height above 2000 and up
    // to 2500, and a width of at most 1400; other sizes get the HD preset, including the larger
    // 1440 x 3040.
    for (const Case& c : {Case{720, 1520, false}, Case{1440, 3040, false}, Case{1080, 2340, true},
                          Case{1080, 2400, true}, Case{1080, 2000, false}, Case{1080, 2001, true},
                          Case{1080, 2500, true}, Case{1080, 2501, false}, Case{1400, 2340, true},
                          Case{1401, 2340, false}}) {
        SCOPED_TRACE(testing::Message() << c.w << " x " << c.h);
        Screen::SetSize(c.w, c.h);
        GameObject* rig = GameObject::Create("Camera Rig");
        GameObject* camera = GameObject::Create("Main Camera", rig->transform());
        // The turned parent tells the two spaces apart: a position applied locally would swing
        // about y and miss the preset in the world, and a rotation applied in the world would
        // leave the local one 30 degrees off.
        rig->transform()->SetEulerAngles({0, 30, 0});  // local angles, world position
        auto* settings = camera->AddComponent<CameraResolutionSettings>();
        settings->HDPosition = hdAt;
        settings->HDRotation = hdTurn;
        settings->FHDPosition = fhdAt;
        settings->FHDRotation = fhdTurn;
        engine.Frame(1.0f / 60.0f);
        const Vector3 at = c.fhd ? fhdAt : hdAt;
        const Vector3 turn = c.fhd ? fhdTurn : hdTurn;
        EXPECT_LT(Vector3::Distance(camera->transform()->position(), at), 1e-4f);
        EXPECT_LT(Quaternion::Angle(camera->transform()->localRotation(), Quaternion::Euler(turn)), 0.01f);
        // Chosen once: a later change of screen is not followed.
        Screen::SetSize(c.fhd ? 720 : 1080, c.fhd ? 1520 : 2340);
        engine.Frame(1.0f / 60.0f);
        EXPECT_LT(Vector3::Distance(camera->transform()->position(), at), 1e-4f);
        Destroy(rig);
        engine.Frame(1.0f / 60.0f);
    }
}

TEST_F(DeviceUtilities, TheOrnamentTurns20DegreesASecondAboutItsOwnZWhateverTheFrameRate) {
    for (int rate : {30, 60, 144}) {
        SCOPED_TRACE(rate);
        GameObject* ornament = GameObject::Create("Ornament");
        // Tilted at the start, so that its own z axis differs from the world's.
        const Quaternion start = Quaternion::Euler(30, 45, 0);
        ornament->transform()->SetRotation(start);
        ornament->AddComponent<RotatingMenuAsset>();
        // As many frames as the rate, so each case covers one second; a fixed step per frame would
        // turn further at 144 than at 30.
        for (int i = 0; i < rate; ++i) engine.Frame(1.0f / float(rate));
        // Multiplying on the right turns about the ornament's own axis; with the factors swapped
        // it would be the world's z. The turn is negative about z.
        const Quaternion want = start * Quaternion::Euler(0, 0, -20);  // about its own axis
        EXPECT_LT(Quaternion::Angle(ornament->transform()->rotation(), want), 0.05f);
        Destroy(ornament);
    }
}

}  // namespace
}  // namespace swish
