// On the slide level, the slide a mouse makes most naturally: from the ball
// straight up the screen onto the hoop standing right above it. It throws and
// scores, the same as a slide a few pixels off vertical.
#include <gtest/gtest.h>

#include "judging/ball_automation.h"
#include "platform/scene/scene.h"
#include "platform/store/prefs.h"
#include "scenes/hoop_geometry.h"
#include "support/game/game_harness.h"
#include "throwing/throw.h"

namespace swish {
namespace {

TEST(StraightSlide, AStraightUpSlideFromTheBallScoresOnTheSlideLevel) {
    for (float sideways : {0.0f, 3.0f}) {
        SCOPED_TRACE(sideways == 0.0f ? "exactly vertical" : "3 px off vertical");
        testing::GameHarness game(9);
        Prefs::SetInt("Loop", 1);
        game.OpenLevel(2);  // "Slide Along": the first hoop stands right above the ball
        game.Run(2);
        Throw* th = game.scene().Find("BallControllerForPlayer")->GetComponent<Throw>();
        ASSERT_EQ(th->ControlMethod, Controls::Slide);
        ASSERT_TRUE(game.RunUntil([&] { return th->CopyBall && !th->BallAnimate && !th->throwLock; }, 300));
        Ref<GameObject> ball = th->CopyBall;
        const BallAutomation* judge = ball->GetComponent<BallAutomation>();

        const Vector2 from = game.ScreenPointOf(ball->transform()->position());
        const Vector3 netMiddle = HoopGeometry::kRimCentre - Vector3(0, HoopGeometry::kNetDepth * 0.5f, 0);
        const Vector2 hoop = game.ScreenPointOf(th->Hoop->transform()->TransformPoint(netMiddle));
        ASSERT_NEAR(hoop.x, from.x, 2.0f) << "the hoop stands right above the ball";
        game.pointer().Slide(from, {from.x + sideways, hoop.y}, 8);
        game.Run(12);
        ASSERT_TRUE(th->throwLock) << "the slide threw";
        EXPECT_TRUE(game.RunUntil([&] { return !ball || (judge->basketCheck1 && judge->basketCheck2 && judge->basketCheck3); }, 240) && ball)
            << "and the ball went in";
    }
}

}  // namespace
}  // namespace swish
