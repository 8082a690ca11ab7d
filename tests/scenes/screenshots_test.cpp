// The level as a player sees it, in a real window under a virtual X server:
// before the first press (header, race bar, hint, the final hoop veiled by its
// question mark) and after the final hoop's reveal. With SWISH_SHOTS=DIR the
// pictures are written there as PNGs (docs/ keeps a set for the README).
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/render/gl_renderer.h"
#include "platform/render/image.h"
#include "platform/render/window.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene.h"
#include "platform/store/prefs.h"
#include "platform/ui/ui_draw_list.h"
#include "platform/ui/ui_system.h"
#include "support/game/game_harness.h"
#include "support/test_window.h"
#include "throwing/throw.h"

namespace swish {
namespace {

constexpr int kWidth = 540, kHeight = 960;

class LevelScreenshots : public ::testing::Test {
protected:
    static void SetUpTestSuite() { testing::RequireDisplay(); }
    void SetUp() override {
        ASSERT_TRUE(testing::OpenTestWindow(kWidth, kHeight, window, renderer));
        Screen::SetSize(kWidth, kHeight);
    }

    Image Shoot(testing::GameHarness& game, const char* name) {
        UiDrawList ui;
        Ui::BuildDrawList(game.scene(), ui);
        renderer->Draw(game.scene(), ui);
        Image shot;
        EXPECT_TRUE(renderer->ReadPixels(shot));
        window->Swap();
        if (const char* dir = std::getenv("SWISH_SHOTS"); dir && *dir) WritePng(shot, std::string(dir) + "/" + name);
        return shot;
    }

    // The pixel colour at a screen point (bottom-left origin).
    static Color At(const Image& shot, Vector2 p) {
        const int x = std::clamp(int(p.x), 0, shot.width() - 1);
        const int y = std::clamp(shot.height() - 1 - int(p.y), 0, shot.height() - 1);
        return shot.GetPixel(x, y);
    }

    std::unique_ptr<Window> window;
    std::unique_ptr<GlRenderer> renderer;
};

// The question mark is a saturated purple disc; the revealed board is white and gold.
bool Purple(Color c) { return c.b > 0.45f && c.r < 0.75f && c.g < 0.45f; }

// Purple pixels in a box of 2·half + 1 pixels around a screen point.
int PurpleAround(const Image& shot, Vector2 p, int half = 20) {
    int n = 0;
    for (int dy = -half; dy <= half; ++dy)
        for (int dx = -half; dx <= half; ++dx) {
            const int x = int(p.x) + dx, y = shot.height() - 1 - (int(p.y) + dy);
            if (x >= 0 && y >= 0 && x < shot.width() && y < shot.height() && Purple(shot.GetPixel(x, y))) ++n;
        }
    return n;
}

TEST_F(LevelScreenshots, BeforeTheFirstPressAndAfterTheReveal) {
    testing::GameHarness game(3, kWidth, kHeight);
    Prefs::SetInt("Loop", 1);
    Prefs::SetInt("Test", 0);  // the onboarding overlay shows
    Prefs::SetInt("OldMoney", 250);
    Prefs::SetInt("OldCups", 12);
    Prefs::SetInt("CompletedLevelCount", 3);
    game.OpenLevel(3);
    game.Run(20);
    Throw* th = game.scene().Find("BallControllerForPlayer")->GetComponent<Throw>();
    GameObject* finalHoop = th->FinalHoop.get();
    const Vector3 sign = finalHoop->transform()->Find("QuestionMark")->position();

    const Image before = Shoot(game, "level-before-first-press.png");
    EXPECT_GT(PurpleAround(before, game.ScreenPointOf(sign)), 200) << "the final hoop is veiled";
    // The coin of the header, top left: gold at its rim.
    const Color coin = At(before, {30, kHeight - 44});
    EXPECT_GT(coin.r, 0.8f) << coin.r << " " << coin.g << " " << coin.b;
    EXPECT_GT(coin.g, 0.5f);
    EXPECT_LT(coin.b, 0.45f);

    // Play the course with perfect taps until the player reaches the final hoop.
    const int course = int(th->HoopTransforms.size());
    ASSERT_TRUE(game.RunUntil([&] {
        if (th->score >= course) return true;
        if (th->CopyBall && !th->throwLock && !th->BallAnimate && !th->ChangeHoopPosition && game.pointer().idle()) {
            game.pointer().Press(game.ScreenPointOf(th->Hoop->transform()->Find("CorrectPosition")->position()));
            game.pointer().MoveTo(game.ScreenPointOf(th->Hoop->transform()->Find("CorrectPosition")->position()));
            game.pointer().Release(game.ScreenPointOf(th->Hoop->transform()->Find("CorrectPosition")->position()));
        }
        return false;
    }, 60 * 120));
    game.Run(30);
    const Image after = Shoot(game, "level-after-reveal.png");
    EXPECT_LT(PurpleAround(after, game.ScreenPointOf(sign)), 20) << "the question mark is gone";
}

}  // namespace
}  // namespace swish
