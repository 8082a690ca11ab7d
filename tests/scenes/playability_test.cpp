// Every hoop of every shipped level can be scored: a tap at the screen point of
// the hoop's aim point sends the ball through all three of its checkpoints.
// This is what keeps the levels playable when a prefab, the camera or a
// placement changes. The load-time reachability check (ReachOf) is held to the
// game here: it must call every shipped placement scorable, see its aim point
// where the engine draws it (give or take the hoop's own sway), and what it
// calls scorable must score under real physics.
#include <gtest/gtest.h>

#include "judging/ball_automation.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene.h"
#include "platform/render/camera.h"
#include "platform/store/prefs.h"
#include "scenes/build_list.h"
#include "scenes/level_reach.h"
#include "support/game/game_harness.h"
#include "throwing/throw.h"

namespace swish {
namespace {

struct Shot {
    bool check1 = false, check2 = false, check3 = false;
};

// Puts the hoop at placement k (the final hoop when k is the course length),
// waits for a ready ball, taps the aim point as drawn and follows the ball.
Shot ShootAt(testing::GameHarness& game, const LevelData& level, int placement) {
    GameObject* controller = game.scene().Find("BallControllerForPlayer");
    Throw* th = controller->GetComponent<Throw>();
    th->ControlMethod = Controls::Tap;
    th->TapToPlay = true;
    const int course = int(th->HoopTransforms.size());
    GameObject* hoop = placement < course ? th->Hoop.get() : th->FinalHoop.get();
    th->score = placement;
    if (placement < course) {
        Transform* place = th->HoopTransforms[size_t(placement)].get();
        hoop->transform()->SetPosition(place->position());
        hoop->transform()->SetRotation(place->rotation());
        hoop->transform()->SetLocalScale(place->localScale());
        th->Calculate_CorrectPosition();
    }
    EXPECT_TRUE(game.RunUntil([&] { return th->CopyBall && !th->throwLock && !th->BallAnimate; }, 300));
    Ref<GameObject> ball = th->CopyBall;
    BallAutomation* judge = ball->GetComponent<BallAutomation>();
    Transform* aim = hoop->transform()->Find("CorrectPosition");
    const Placement& place = placement < course ? level.course[size_t(placement)] : level.finalHoop;
    // The level's camera as it stands on this screen: its preset may widen the view.
    LevelData seenFrom = level;
    seenFrom.camera.fieldOfView = Camera::main()->fieldOfView;
    const HoopReach reach = ReachOf(seenFrom, place, Camera::screenAspect());
    EXPECT_TRUE(reach.upright && reach.inView && reach.meetsFace && reach.ballFits && reach.dropsThrough);
    const Vector2 seen(reach.viewport.x * float(Screen::width()), reach.viewport.y * float(Screen::height()));
    const Vector2 drawn = game.ScreenPointOf(aim->position());
    // The hoop sways about its placement by a few pixels; a wrong projection would be far off.
    EXPECT_LT(Vector2::Distance(seen, drawn), 0.03f * float(Screen::height()))
        << "the check sees the aim point elsewhere than it is drawn";
    game.Tap(drawn);
    game.Run(2);
    EXPECT_TRUE(th->throwLock) << "the tap threw nothing";
    Shot shot;
    game.RunUntil([&] {
        if (!ball) return true;
        const bool final = placement >= course;
        shot.check1 = final ? judge->basketCheckFinal1 : judge->basketCheck1;
        shot.check2 = final ? judge->basketCheckFinal2 : judge->basketCheck2;
        shot.check3 = final ? judge->basketCheckFinal3 : judge->basketCheck3;
        return shot.check1 && shot.check2 && shot.check3;
    }, 240);
    return shot;
}

TEST(Playability, EveryPlacementOfEveryLevelCanBeScoredWithATapOnItsAimPoint) {
    const GameBuild build = LoadGameBuild(std::string(SWISH_SOURCE_DIR) + "/assets", false);
    for (size_t level = 0; level < build.levels.size(); ++level) {
        const LevelData& data = build.levels[level];
        const int placements = int(data.course.size()) + (data.ApplyFinalHoop ? 1 : 0);
        for (int k = 0; k < placements; ++k) {
            testing::GameHarness game(7);
            Prefs::SetInt("Loop", 1);
            game.OpenLevel(int(level) + 1);
            game.Run(2);
            Shot shot = ShootAt(game, data, k);
            EXPECT_TRUE(shot.check1 && shot.check2 && shot.check3)
                << data.file << " placement " << k << ": checkpoints " << shot.check1 << shot.check2 << shot.check3;
        }
    }
}

}  // namespace
}  // namespace swish
