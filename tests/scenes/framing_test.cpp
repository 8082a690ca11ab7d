// On every screen of the resolution table, at the camera preset it chooses,
// every shipped level shows both waiting balls, the hoops and the gesture hint
// whole, inside the screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bot/throw_bot.h"
#include "hud/camera_resolution_settings.h"
#include "platform/render/camera.h"
#include "platform/scene/scene.h"
#include "platform/store/prefs.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_system.h"
#include "scenes/ball_prefab.h"
#include "scenes/build_list.h"
#include "scenes/hoop_geometry.h"
#include "support/game/game_harness.h"
#include "throwing/throw.h"

namespace swish {
namespace {

using namespace HoopGeometry;

// Loads the shipped levels once, then opens each of them at nine screen sizes in a fresh harness
// and projects what must be visible into screen pixels. World objects go through the sphere form
// of Inside, with radius zero for bare points, and interface parts through the rectangle form. The
// sphere form asks for the main camera at each call, so the level under test must already be open
// when it is used.
struct Screenful {
    int width, height;
};

// A world sphere's screen box lies inside the screen.
bool Inside(const Vector3& centre, float radius, int w, int h) {
    const Camera* camera = Camera::main();
    const Vector3 c = camera->WorldToScreenPoint(centre);
    // Projecting a second point, one radius to the camera's right, gives the radius in pixels at
    // the ball's own depth. The same value serves vertically. With radius 0 both points coincide
    // and only the centre is tested.
    const Vector3 edge = camera->WorldToScreenPoint(centre + camera->transform()->right() * radius);
    const float r = std::fabs(edge.x - c.x);
    // A centre behind the camera could still project to coordinates within the screen, so the
    // depth must be positive as well.
    return c.z > 0 && c.x - r >= 0 && c.x + r <= float(w) && c.y - r >= 0 && c.y + r <= float(h);
}

bool Inside(const Rect& r, int w, int h) { return r.x >= -0.5f && r.y >= -0.5f && r.x + r.width <= w + 0.5f && r.y + r.height <= h + 0.5f; }

// The board's top corners and the net's mouth: a hoop shows whole when these do.
std::vector<Vector3> HoopCorners(const Transform& hoop) {
    // These offsets are in the hoop's own space; TransformPoint then applies each hoop's placement
    // and scale.
    const float top = kBoardCentre.y + kBoardSize.y * 0.5f, side = kBoardSize.x * 0.5f;
    return {hoop.TransformPoint({-side, top, kBoardCentre.z}), hoop.TransformPoint({side, top, kBoardCentre.z}),
            hoop.TransformPoint({-kRimRadius, kRimCentre.y - kNetDepth, kRimCentre.z}),
            hoop.TransformPoint({kRimRadius, kRimCentre.y - kNetDepth, kRimCentre.z})};
}

TEST(Framing, BallsHoopsAndHintsStayInsideEveryScreenOfTheResolutionTable) {
    // 1080x2000 and 1080x2001 differ by a single row, so a preset that changes between them is
    // tested on both sides.
    const Screenful screens[] = {{540, 960},   {720, 1520},  {1080, 1920}, {1080, 2000}, {1080, 2001},
                                 {1080, 2340}, {1080, 2400}, {1080, 2500}, {1440, 3040}};
    const GameBuild build = LoadGameBuild(std::string(SWISH_SOURCE_DIR) + "/assets", false);
    for (const Screenful& s : screens) {
        for (size_t level = 0; level < build.levels.size(); ++level) {
            const std::string where = build.levels[level].file + " at " + std::to_string(s.width) + "x" + std::to_string(s.height);
            SCOPED_TRACE(where);
            testing::GameHarness game(3, s.width, s.height);
            Prefs::SetInt("Loop", level == 0 ? 0 : 1);  // the first level as a first-time player sees it
            // Levels are numbered from 1 here but indexed from 0 in the build. The Loop preference
            // is written first so that it is in place when the level starts.
            game.OpenLevel(int(level) + 1);
            game.Run(20);
            Throw* th = game.scene().Find("BallControllerForPlayer")->GetComponent<Throw>();
            // ASSERT leaves the whole test, because the next line dereferences the ball; the
            // EXPECT checks let the remaining levels and screens run.
            ASSERT_TRUE(th->CopyBall);
            EXPECT_TRUE(Inside(th->CopyBall->transform()->position(), kBallRadius * th->BallScale, s.width, s.height))
                << "the player's ball";
            const ThrowBot* bot = th->OpponentController->GetComponent<ThrowBot>();
            if (th->OpponentController->activeSelf()) {
                ASSERT_TRUE(bot->CopyBall);
                EXPECT_TRUE(Inside(bot->CopyBall->transform()->position(), kBallRadius, s.width, s.height)) << "the bot's ball";
            }
            for (const GameObject* hoop : {th->Hoop.get(), th->OpponentHoop.get(), th->FinalHoop.get()}) {
                // activeInHierarchy also skips a hoop whose parent is switched off, not just one
                // switched off itself.
                if (!hoop->activeInHierarchy()) continue;
                for (const Vector3& p : HoopCorners(*hoop->transform()))
                    EXPECT_TRUE(Inside(p, 0.0f, s.width, s.height)) << hoop->name;
            }
            // The hint shown: its caption and its hand.
            int hints = 0;
            for (const GameObject* hint : {th->Gestures_UI.get(), th->Gestures_UI_Tap.get(), th->Gestures_UI_TapFirst.get()}) {
                if (!hint->activeSelf()) continue;
                ++hints;
                for (Transform* part : hint->transform()->Subtree(false)) {
                    // The name filter also guards the cast below, which is unchecked and needs
                    // these parts to have a RectTransform.
                    if (part->gameObject()->name != "Caption" && part->gameObject()->name != "Hand") continue;
                    EXPECT_TRUE(Inside(Ui::ScreenRectOf(static_cast<RectTransform*>(part)), s.width, s.height))
                        << part->gameObject()->name;
                }
            }
            // Exactly one hint must show; without this count, a level with no active hint would
            // pass the loop above unchecked.
            EXPECT_EQ(hints, 1);
        }
    }
}

}  // namespace
}  // namespace swish
