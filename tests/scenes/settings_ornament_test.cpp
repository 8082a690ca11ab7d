// The settings panel's two turning balls, drawn with the real layout and the
// real typeface: through a whole turn each ball stays where it was put, in
// its corner of the sheet, and clear of the "Settings" title's letters.
#include <gtest/gtest.h>

#include <string>

#include "platform/math/vector2.h"
#include "platform/scene/engine.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "platform/services/services_canvas.h"
#include "platform/services/settings_panel.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_image.h"
#include "scenes/settings_ornament.h"
#include "support/drawn_boxes.h"
#include "support/game/game_harness.h"

namespace swish {
namespace {

TEST(SettingsOrnament, EachBallTurnsInPlaceClearOfTheTitle) {
    testing::GameHarness game(1, 540, 960);
    GameObject* canvas = ServicesCanvas::Make("Settings Canvas");
    SettingsPanel* panel = ServicesCanvas::MakeSettings(canvas, true, true, {}, {});
    Transform* sheet = panel->transform()->Find(SettingsPanel::kSheetName);
    ASSERT_NE(sheet, nullptr);
    AddSettingsOrnament(*sheet->gameObject());
    game.Run(1);

    Text* title = sheet->Find("Title")->gameObject()->GetComponent<Text>();
    ASSERT_NE(title, nullptr);
    const Rect letters = testing::DrawnBox(*title);
    const Rect paper = testing::DrawnBox(*sheet->gameObject()->GetComponent<UiImage>());
    ASSERT_GT(letters.width, 0.0f);

    for (const char* name : {"Ornament Left", "Ornament Right"}) {
        SCOPED_TRACE(name);
        UiImage* ball = sheet->Find(name)->gameObject()->GetComponent<UiImage>();
        const Vector2 middle = testing::DrawnBox(*ball).center();
        // 20 degrees a second: a whole turn in 18 s, looked at every half second.
        for (int look = 0; look < 36; ++look) {
            SCOPED_TRACE("after " + std::to_string(look * 0.5) + " s");
            const Rect drawn = testing::DrawnBox(*ball);
            EXPECT_LT(Vector2::Distance(drawn.center(), middle), 1.0f) << "the ball swings about a corner";
            EXPECT_TRUE(testing::KeepClear(drawn, letters, 4.0f)) << "the ball runs into the title";
            EXPECT_TRUE(testing::Within(drawn, paper)) << "the ball leaves the sheet";
            game.Run(30);
        }
    }
}

}  // namespace
}  // namespace swish
