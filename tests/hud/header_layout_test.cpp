// The header of a real level, on a 9:16 and a 9:19 screen: "Level N" keeps
// clear of the gear, and the developer's frame-rate readout clear of the
// counters, the level label, the gear and the race bar (a level with the bot
// keeps the two-sided bar only).
#include <gtest/gtest.h>

#include <string>

#include "platform/scene/engine.h"
#include "platform/scene/scene.h"
#include "platform/store/prefs.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_system.h"
#include "scenes/build_list.h"
#include "support/game/game_harness.h"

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

}  // namespace
}  // namespace swish
