// The first ball of a level rises into the throw point in its first moments. A
// press before it has arrived throws nothing: the ball goes on to its point and
// waits there, ready, and the next press throws it into the hoop.
#include <gtest/gtest.h>

#include "judging/ball_automation.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/scene.h"
#include "platform/store/prefs.h"
#include "scenes/hoop_geometry.h"
#include "support/game/game_harness.h"
#include "throwing/throw.h"

namespace swish {
namespace {

TEST(FirstBall, APressWhileTheFirstBallStillRisesWaitsForItAndWastesNothing) {
    for (int level : {1, 4}) {  // a tap level: the tutorial's first level, and a race
        SCOPED_TRACE("level " + std::to_string(level));
        testing::GameHarness game(4);
        Prefs::SetInt("Loop", 1);
        game.OpenLevel(level);
        game.Run(2);  // a thirtieth of a second in: the ball is on its way up
        Throw* th = game.scene().Find("BallControllerForPlayer")->GetComponent<Throw>();
        ASSERT_TRUE(th->BallAnimate) << "the first ball is still rising";
        Ref<GameObject> ball = th->CopyBall;
        auto onHoop = [&] {
            const Vector3 net = HoopGeometry::kRimCentre - Vector3(0, HoopGeometry::kNetDepth * 0.5f, 0);
            return game.ScreenPointOf(th->Hoop->transform()->TransformPoint(net));
        };
        game.Tap(onHoop());
        game.Run(3);
        EXPECT_TRUE(th->TapToPlay) << "the press starts the match";
        EXPECT_FALSE(th->throwLock) << "but throws nothing";
        EXPECT_TRUE(ball->GetComponent<Rigidbody>()->isKinematic);

        // The ball arrives at the throw point and waits there.
        ASSERT_TRUE(game.RunUntil([&] { return !th->BallAnimate; }, 60));
        game.Run(30);
        EXPECT_EQ(th->CopyBall, ball);
        EXPECT_LT(Vector3::Distance(ball->transform()->position(), th->transform()->position()), 0.03f);
        EXPECT_FALSE(th->throwLock);

        // The next tap throws it, and it goes in.
        const BallAutomation* judge = ball->GetComponent<BallAutomation>();
        game.Tap(onHoop());
        game.Run(2);
        ASSERT_TRUE(th->throwLock);
        EXPECT_TRUE(game.RunUntil([&] { return !ball || (judge->basketCheck1 && judge->basketCheck2 && judge->basketCheck3); }, 240) && ball);
    }
}

}  // namespace
}  // namespace swish
