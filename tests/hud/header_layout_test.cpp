// The header of a real level, on a 9:16 and a 9:19 screen: "Level N" keeps
// clear of the gear, and the developer's frame-rate readout clear of the
// counters, the level label, the gear and the race bar (a level with the bot
// keeps the two-sided bar only). From a first launch to a save whose every
// count is at its top, the numbers, the label, the icons and the gear all keep
// clear of each other and on the screen, as drawn with the real typeface.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "platform/scene/engine.h"
#include "platform/scene/scene.h"
#include "platform/store/prefs.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_system.h"
#include "scenes/build_list.h"
#include "platform/ui/ui_image.h"
#include "progress/keys.h"
#include "support/drawn_boxes.h"
#include "support/game/game_harness.h"
#include "vocabulary/object_names.h"

namespace swish {
namespace {

Rect RectOf(Scene& scene, const std::string& name) {
    GameObject* go = scene.Find(name);
    EXPECT_NE(go, nullptr) << name;
    return go ? Ui::ScreenRectOf(static_cast<RectTransform*>(go->transform())) : Rect{};
}

bool Apart(const Rect& a, const Rect& b, float gap) {
    return a.x + a.width + gap <= b.x || b.x + b.width + gap <= a.x || a.y + a.height + gap <= b.y ||
           b.y + b.height + gap <= a.y;
}

TEST(HeaderLayout, TheLevelLabelAndTheFrameRateReadoutKeepClearOfTheirNeighbours) {
    for (auto [w, h] : {std::pair{540, 960}, std::pair{720, 1520}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        testing::GameHarness game(1, w, h);
        game.engine().scenes().SetBuildList(LoadGameBuild(std::string(SWISH_SOURCE_DIR) + "/assets", true).entries);
        Prefs::SetInt("Loop", 1);
        Prefs::SetInt("CompletedLevelCount", 88);  // a long label
        game.OpenLevel(3);
        game.Run(40);  // the readout has placed itself
        Scene& scene = game.scene();
        EXPECT_EQ(scene.Find("Level")->GetComponent<Text>()->text, "Level 88");
        const Rect level = RectOf(scene, "Level"), gear = RectOf(scene, "Settings");
        EXPECT_LE(level.x + level.width + 4.0f, gear.x) << "the level label ends short of the gear";

        const Rect fps = RectOf(scene, "FPS");
        EXPECT_TRUE(fps.x >= 0 && fps.y >= 0 && fps.x + fps.width <= w && fps.y + fps.height <= h);
        for (const char* neighbour : {"Coins", "Cups", "Level", "Settings", "Double Progress"})
            EXPECT_TRUE(Apart(fps, RectOf(scene, neighbour), 0.0f)) << "the readout overlaps " << neighbour;
    }
}

struct SaveCounts {
    const char* what;
    int coins, cups, level;
    bool fullSize;  // the lettering keeps its full size
};

void PrintTo(const SaveCounts& s, std::ostream* os) {
    *os << s.coins << " coins, " << s.cups << " cups, level " << s.level;
}

class HeaderAtEveryCount : public ::testing::TestWithParam<SaveCounts> {};

TEST_P(HeaderAtEveryCount, NumbersLabelIconsAndGearKeepClearOnTheScreen) {
    const SaveCounts& save = GetParam();
    for (auto [w, h] : {std::pair{540, 960}, std::pair{720, 1520}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        testing::GameHarness game(1, w, h);
        game.engine().scenes().SetBuildList(LoadGameBuild(std::string(SWISH_SOURCE_DIR) + "/assets", true).entries);
        Prefs::SetInt(keys::OldMoney, save.coins);
        Prefs::SetInt(keys::OldCups, save.cups);
        Prefs::SetInt(keys::CompletedLevelCount, save.level);
        game.OpenLevel(3);
        game.Run(2);
        Scene& scene = game.scene();
        Transform* coins = scene.Find("Coins")->transform();
        Transform* cups = scene.Find("Cups")->transform();
        Text* coinsValue = coins->Find("Value")->gameObject()->GetComponent<Text>();
        Text* cupsValue = cups->Find("Value")->gameObject()->GetComponent<Text>();
        Text* level = scene.Find("Level")->GetComponent<Text>();
        // The counts read in full, as plain numbers.
        EXPECT_EQ(coinsValue->text, std::to_string(save.coins));
        EXPECT_EQ(cupsValue->text, std::to_string(save.cups));
        EXPECT_EQ(level->text, "Level " + std::to_string(save.level));

        GameObject* gear = scene.Find("Settings");
        const std::vector<std::pair<const char*, Rect>> shown = {
            {"coin icon", testing::DrawnBox(*coins->Find("Icon")->gameObject()->GetComponent<UiImage>())},
            {"coin count", testing::DrawnBox(*coinsValue)},
            {"cup icon", testing::DrawnBox(*cups->Find("Icon")->gameObject()->GetComponent<UiImage>())},
            {"cup count", testing::DrawnBox(*cupsValue)},
            {"level label", testing::DrawnBox(*level)},
            {"gear", RectOf(scene, "Settings")},
            {"gear's sign", testing::DrawnBox(*gear->transform()->Find(vocabulary::ButtonCaption)->gameObject()->GetComponent<Text>())},
        };
        const Rect screen{0, 0, float(w), float(h)};
        for (size_t i = 0; i < shown.size(); ++i) {
            EXPECT_GT(shown[i].second.width, 0.0f) << shown[i].first << " is drawn";
            EXPECT_TRUE(testing::Within(shown[i].second, screen)) << shown[i].first << " leaves the screen";
            for (size_t j = i + 1; j < shown.size(); ++j) {
                if (std::string(shown[j].first) == "gear's sign") continue;  // drawn on the gear itself
                EXPECT_TRUE(testing::KeepClear(shown[i].second, shown[j].second, 1.0f))
                    << shown[i].first << " touches the " << shown[j].first;
            }
        }
        // Each count stays on its own pill.
        EXPECT_TRUE(testing::Within(shown[1].second, RectOf(scene, "Coins"))) << "the coin count leaves its pill";
        EXPECT_TRUE(testing::Within(shown[3].second, RectOf(scene, "Cups"))) << "the cup count leaves its pill";
        if (save.fullSize) {
            EXPECT_EQ(coinsValue->fontSize, 48);
            EXPECT_EQ(cupsValue->fontSize, 48);
            EXPECT_EQ(level->fontSize, 58);
        }
    }
}

constexpr int kTop = keys::kMostCount;
INSTANTIATE_TEST_SUITE_P(
    Saves, HeaderAtEveryCount,
    ::testing::Values(SaveCounts{"AFirstLaunch", 0, 0, 1, true}, SaveCounts{"AWeekOfPlay", 2450, 490, 49, true},
                      SaveCounts{"ALongRun", 7350, 1470, 147, false},
                      SaveCounts{"SixDigitCoins", 123456, 1470, 147, false},
                      SaveCounts{"TopCoinsOnly", kTop, 0, 1, false},
                      SaveCounts{"TopLevelOnly", 0, 0, kTop, false},
                      SaveCounts{"EveryCountAtItsTop", kTop, kTop, kTop, false}),
    [](const ::testing::TestParamInfo<SaveCounts>& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace swish
