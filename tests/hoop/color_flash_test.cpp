// The board's colour flash: which palette colours are drawn, the alpha ramp,
// no restart during a flash, and the developer's test switch.
#include <gtest/gtest.h>

#include <set>

#include "hoop/hoop_color_panel.h"
#include "hoop_fixture.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/mesh_generators.h"

namespace swish::test {
namespace {

// Drives a HoopColorPanel frame by frame and reads the result back from the one material it shares
// with a second renderer. Every test configures the panel's public fields, starts a flash through
// AnimateColor or the test switch, then steps frames while alpha climbs from half the peak to the
// peak and falls to zero. The animate flag marks a running flash and has to drop before another
// can start, so tests that need several flashes wait for idle in between. Expected frame counts
// follow from the alpha step, which is the frame time multiplied by flashMultiplier.
const Color kRed{1, 0, 0, 1}, kGreen{0, 1, 0, 1}, kBlue{0, 0, 1, 1};

class ColorFlash : public HoopScene {
protected:
    // The material starts white with alpha 0, so a test can tell an untouched material (red still
    // 1) from one that a flash has coloured.
    void SetUp() override {
        HoopScene::SetUp();
        GameObject* go = GameObject::Create("HoopColorPanel");
        material = Material::Create(Color{1, 1, 1, 0});
        go->AddComponent<MeshRenderer>(MeshGen::Quad(1, 1), material);
        // A second renderer sharing the material flashes along.
        GameObject::Create("Twin")->AddComponent<MeshRenderer>(MeshGen::Quad(1, 1), material);
        panel = go->AddComponent<HoopColorPanel>();
        Frames(1);  // Start takes the material
    }
    // Runs frames until the flash is over; returns how many it took.
    int FramesUntilIdle(int limit = 600) {
        // Counting starts at 1, so a finished flash gives a positive number, and -1 means it was
        // still running at the limit. Callers can therefore check for success with a plain
        // "greater than 0".
        for (int frame = 1; frame <= limit; ++frame) {
            Frames(1);
            if (!panel->animate) return frame;
        }
        return -1;
    }
    std::shared_ptr<Material> material;
    HoopColorPanel* panel = nullptr;
};

TEST_F(ColorFlash, ThePaletteIsDrawnWithoutItsLastColour) {
    struct Case {
        const char* name;
        std::vector<Color> palette;
        std::set<int> drawn;  // every index seen over many flashes
    };
    for (const Case& c : {Case{"three colours: only the first two", {kRed, kGreen, kBlue}, {0, 1}},
                          Case{"two colours: always the first", {kRed, kGreen}, {0}},
                          Case{"one colour: that one", {kBlue}, {0}}}) {
        SCOPED_TRACE(c.name);
        panel->colors = c.palette;
        std::set<int> drawn;
        // Sixty flashes make it very unlikely that one of two drawable colours is missed, so the
        // set of seen indices can be compared exactly with the expected one.
        for (int flash = 0; flash < 60; ++flash) {
            panel->AnimateColor();
            ASSERT_TRUE(panel->animate);
            drawn.insert(panel->index);
            const Color& want = c.palette[size_t(panel->index)];
            EXPECT_EQ(panel->selected.r, want.r);
            EXPECT_EQ(panel->selected.g, want.g);
            EXPECT_EQ(panel->selected.b, want.b);
            // The flash must end before the next round, because AnimateColor does nothing while
            // one is running and the loop would keep seeing the same index.
            ASSERT_GT(FramesUntilIdle(), 0);
            // The material keeps the flash's colour, clear, between flashes.
            EXPECT_EQ(material->color.r, want.r);
            EXPECT_EQ(material->color.b, want.b);
            EXPECT_EQ(material->color.a, 0.0f);
        }
        EXPECT_EQ(drawn, c.drawn);
    }
}

TEST_F(ColorFlash, AlphaJumpsToHalfThePeakRisesToItAndFallsToClear) {
    struct Case {
        float flashMultiplier;
        float maxOpaque;
    };
    for (const Case& c : {Case{20, 1}, Case{5, 0.8f}, Case{1, 0.3f}}) {
        SCOPED_TRACE(testing::Message() << "flashMultiplier " << c.flashMultiplier << ", maxOpaque " << c.maxOpaque);
        panel->flashMultiplier = c.flashMultiplier;
        panel->maxOpaque = c.maxOpaque;
        panel->colors = {kGreen};
        panel->AnimateColor();
        EXPECT_FLOAT_EQ(panel->a, c.maxOpaque * 0.5f);
        // At 60 frames a second a multiplier of 20 gives 1/3 per frame, 5 gives 1/12 and 1 gives
        // 1/60.
        const float step = kFrame * c.flashMultiplier;  // alpha per frame

        std::vector<float> alphas;
        // The cap stops a flash that never ends from hanging the test; the assertion after the
        // loop then reports it.
        while (panel->animate && alphas.size() < 2000) {
            Frames(1);
            alphas.push_back(material->color.a);
            EXPECT_FLOAT_EQ(material->color.a, panel->a);
            EXPECT_EQ(material->color.g, 1.0f);
        }
        ASSERT_FALSE(panel->animate);
        // Up to exactly the peak, then down to exactly zero, by one step a frame.
        const auto peak = std::max_element(alphas.begin(), alphas.end());
        // max_element returns the first of equal maxima, so a peak held for two frames would fail
        // the strict fall checked below.
        EXPECT_FLOAT_EQ(*peak, c.maxOpaque);
        EXPECT_NEAR(alphas.front(), std::min(c.maxOpaque, c.maxOpaque * 0.5f + step), 1e-5f);
        for (auto it = alphas.begin() + 1; it != alphas.end(); ++it) {
            if (it <= peak) {
                EXPECT_GT(*it, *(it - 1));
            } else {
                EXPECT_LT(*it, *(it - 1));
            }
            // The step onto the peak is left out because it is cut short by the limit: with
            // multiplier 20 alpha goes 0.5, 0.833, 1, and that last rise is only 0.167 instead of
            // 0.333.
            if (it < peak) {
                EXPECT_NEAR(*it - *(it - 1), step, 1e-4f);
            }
            // The final step to zero may be cut short in the same way. Falling from 0.8 by 1/12
            // takes 9.6 steps, so the tenth covers only 0.05.
            if (it > peak && it + 1 < alphas.end()) {
                EXPECT_NEAR(*(it - 1) - *it, step, 1e-4f);
            }
        }
        EXPECT_EQ(alphas.back(), 0.0f);
        // A partial step still costs a whole frame, hence the rounding up. For peak 0.8 and
        // multiplier 5, 4.8 becomes 5 rising frames and 9.6 becomes 10 falling ones, 15 in all.
        // The small subtraction keeps float noise on a whole quotient, such as 0.15 / (1/60) = 9,
        // from adding a frame.
        const int risingFrames = int(std::ceil(c.maxOpaque * 0.5f / step - 1e-4f));
        const int fallingFrames = int(std::ceil(c.maxOpaque / step - 1e-4f));
        EXPECT_EQ(int(alphas.size()), risingFrames + fallingFrames);
    }
}

TEST_F(ColorFlash, WithTheDefaultsAFlashIsOverInAboutAThirteenthOfASecond) {
    panel->colors = {kRed, kGreen};
    panel->AnimateColor();
    // 0.5 → 1 at 20 a second takes 1/40 s (two frames), 1 → 0 takes 1/20 s (three).
    EXPECT_EQ(FramesUntilIdle(), 5);
}

TEST_F(ColorFlash, AnimateColorDuringAFlashChangesNothing) {
    panel->colors = {kRed, kGreen, kBlue};
    panel->flashMultiplier = 2;  // a slow flash
    panel->AnimateColor();
    // With a step of 1/30 the rise from 0.5 to 1 takes about 15 frames and the fall 30, so frame
    // 20 lies well inside the fall.
    Frames(20);  // past the peak, falling
    ASSERT_TRUE(panel->animate);
    ASSERT_FALSE(panel->increase);
    const float a = panel->a;
    const int index = panel->index;
    const Color selected = panel->selected;
    for (int i = 0; i < 10; ++i) panel->AnimateColor();
    // A restart would put alpha back to half the peak and make it rise again, so alpha and the
    // direction reveal one even if the new draw happened to pick the same colour.
    EXPECT_EQ(panel->a, a);
    EXPECT_FALSE(panel->increase);
    EXPECT_EQ(panel->index, index);
    EXPECT_EQ(panel->selected.r, selected.r);
    EXPECT_EQ(panel->selected.g, selected.g);
    EXPECT_EQ(panel->selected.b, selected.b);
}

TEST_F(ColorFlash, TheTestSwitchGivesExactlyOneFlashAndClearsItself) {
    panel->colors = {kRed, kGreen};
    panel->flashMultiplier = 4;
    struct Case {
        const char* name;
        bool setDuringAFlash;
    };
    for (const Case& c : {Case{"set while idle", false}, Case{"set during a flash", true}}) {
        SCOPED_TRACE(c.name);
        if (c.setDuringAFlash) {
            panel->AnimateColor();
            Frames(3);
        }
        panel->test = true;
        int starts = 0;
        // Starting from the current state keeps a flash that is already running from being counted
        // as a new start.
        bool wasAnimating = panel->animate;
        // At 1/15 per frame a flash lasts about 23 frames, so 120 leave room for the running flash
        // to end and for an unwanted second one to show up.
        for (int frame = 0; frame < 120; ++frame) {
            Frames(1);
            if (panel->animate && !wasAnimating) ++starts;
            wasAnimating = panel->animate;
        }
        EXPECT_EQ(starts, c.setDuringAFlash ? 0 : 1);
        EXPECT_FALSE(panel->test);
        EXPECT_FALSE(panel->animate);
        EXPECT_EQ(material->color.a, 0.0f);
    }
}

TEST_F(ColorFlash, AnEmptyPaletteNeverFlashes) {
    panel->test = true;
    // Both ways of starting a flash are tried, the switch and the direct call, with the palette
    // left as the panel creates it.
    panel->AnimateColor();
    Frames(30);
    EXPECT_FALSE(panel->animate);
    EXPECT_EQ(material->color.a, 0.0f);
    EXPECT_EQ(material->color.r, 1.0f);  // untouched
}

TEST_F(ColorFlash, EveryRendererSharingTheMaterialFlashes) {
    panel->colors = {kBlue};
    panel->flashMultiplier = 1;
    panel->AnimateColor();
    Frames(2);
    auto* twin = GameObject::Find("Twin")->GetComponent<MeshRenderer>();
    // Two frames at 1/60 bring alpha to about 0.53. The twin has no panel of its own, so the
    // colour can only reach it through the shared material.
    EXPECT_GT(twin->material()->color.a, 0.4f);
    EXPECT_EQ(twin->material()->color.b, 1.0f);
    EXPECT_EQ(twin->material()->color.r, 0.0f);
}

}  // namespace
}  // namespace swish::test
