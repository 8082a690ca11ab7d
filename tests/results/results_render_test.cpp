// The results screen drawn in a real window (a private Xvfb when there is no
// display): both panels at rest show their cards, rows, ball and button where
// the layout puts them. Set SWISH_RESULTS_SHOTS to a folder to keep the pictures.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "platform/render/camera.h"
#include "platform/render/gl_renderer.h"
#include "platform/render/image.h"
#include "platform/render/window.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_draw_list.h"
#include "platform/ui/ui_image.h"
#include "results_world.h"
#include "support/test_window.h"

namespace swish {
namespace {

using testing::ResultsWorld;

class ResultsOnScreen : public ::testing::Test {
protected:
    static void SetUpTestSuite() { testing::RequireDisplay(); }
    void SetUp() override {
        ASSERT_TRUE(testing::OpenTestWindow(540, 960, window, renderer));
    }
    void TearDown() override {
        renderer.reset();
        window.reset();
    }

    // Runs the screen to its rest, draws it and returns the picture.
    Image RestingPicture(ResultsWorld& r, const char* name) {
        // A plain court behind it: the camera's sky.
        GameObject* cam = GameObject::Create("Main Camera");
        cam->tag = Camera::kMainCameraTag;
        cam->AddComponent<Camera>()->backgroundColor = Color::FromHex(0x55AADD);
        r.Show();
        EXPECT_TRUE(r.RunToState(WinEvent::Resting));
        r.Frames(40);  // the last icons land
        UiDrawList ui;
        Ui::BuildDrawList(r.w.engine->activeScene(), ui);
        renderer->Draw(r.w.engine->activeScene(), ui);
        Image shot;
        EXPECT_TRUE(renderer->ReadPixels(shot));
        window->Swap();
        if (const char* dir = std::getenv("SWISH_RESULTS_SHOTS"); dir && *dir)
            WritePng(shot, std::string(dir) + "/" + name + ".png");
        return shot;
    }

    // The colour at the centre of an interface object, in screen pixels from the bottom-left.
    static Color At(const Image& shot, GameObject* go, Vector2 offset = {0, 0}) {
        const Rect box = Ui::ScreenRectOf(static_cast<RectTransform*>(go->transform()));
        const int x = int(box.x + box.width * 0.5f + offset.x);
        const int y = int(box.y + box.height * 0.5f + offset.y);
        return shot.GetPixel(x, shot.height() - 1 - y);
    }
    static bool Near(Color a, Color b, float tolerance = 0.08f) {
        return std::abs(a.r - b.r) < tolerance && std::abs(a.g - b.g) < tolerance && std::abs(a.b - b.b) < tolerance;
    }

    std::unique_ptr<Window> window;
    std::unique_ptr<GlRenderer> renderer;
};

TEST_F(ResultsOnScreen, RankingPanelAtRest) {
    ResultsWorld r(1, testing::SpacedLeague());
    Prefs::SetInt(keys::OldCups, 30);
    Prefs::SetInt(keys::Cups, 30);
    r.Earn(45);
    const Image shot = RestingPicture(r, "ranking");
    // The player's row, in its own colour, in the fifth row of the league.
    const User& me = r.win->user;
    EXPECT_TRUE(Near(At(shot, me.cell, {60, 0}), r.win->myCellColor)) << "the player's row";
    // Another player's row beside it, in the row colour, and the green button.
    EXPECT_TRUE(Near(At(shot, r.win->otherUsers[3].cell, {60, 0}), Color::FromHex(0xEEEAFB))) << "a league row";
    EXPECT_TRUE(Near(At(shot, r.win->NextButton, {-100, 0}), Color::FromHex(0x2DBE60))) << "the Next button";
    // Above the panel the background has faded in over the sky.
    const Color top = shot.GetPixel(20, 20);
    EXPECT_LT(top.b, 0.45f) << "the night-blue backdrop covers the court";
}

TEST_F(ResultsOnScreen, UnlockPanelAtRest) {
    ResultsWorld r(0);
    Prefs::SetInt(keys::Score, 40);
    r.Earn(25);
    const Image shot = RestingPicture(r, "unlock");
    // The ball shows below its cover: the cover stops 55 % of the way down.
    GameObject* ball = r.win->UnlockBall->gameObject();
    const Color covered = At(shot, ball, {0, 90});
    const Color shown = At(shot, ball, {0, -90});
    EXPECT_LT(covered.r + covered.g + covered.b, 1.0f) << "the top of the ball is still under the cover";
    EXPECT_FALSE(Near(shown, covered, 0.15f)) << "the bottom shows the ball itself";
    EXPECT_EQ(r.win->Percent->text, "55%");
}

}  // namespace
}  // namespace swish
