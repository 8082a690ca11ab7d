// A person taps the hoop where they see it: anywhere on the ring or on the net
// hanging under it. A grid of taps over each hoop's projected ring and net, on
// every placement of every shipped level, at rest and while the hoop glides
// in, must score nearly always; a tap on the board throws at the board.
#include <gtest/gtest.h>

#include <cmath>
#include <iostream>
#include <string>
#include <vector>

#include "judging/ball_automation.h"
#include "platform/math/mathf.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/scene.h"
#include "platform/store/prefs.h"
#include "scenes/build_list.h"
#include "scenes/hoop_geometry.h"
#include "support/game/game_harness.h"
#include "throwing/throw.h"
#include "throwing/throwing_velocity_to_reach_the_target.h"

namespace swish {
namespace {

using namespace HoopGeometry;

// Points of a hoop as it is drawn, in the hoop's own space: round the ring's
// tube (front, sides, back) and over the net's front, from its top to its mouth.
std::vector<Vector3> RingAndNetPoints() {
    std::vector<Vector3> points;
    for (int i = 0; i < 8; ++i) {  // the ring, every 45°
        const float a = float(i) * Mathf::PI / 4.0f;
        points.push_back(kRimCentre + Vector3(std::cos(a), 0.0f, std::sin(a)) * kRimRadius);
    }
    const float top = kRimRadius * 0.97f, mouth = kRimRadius * 0.6f;
    for (float depth : {0.25f, 0.55f, 0.8f})  // the net's front half, the side the camera sees
        for (float a : {-0.6f, 0.0f, 0.6f}) {
            const float r = top + (mouth - top) * depth / kNetDepth;
            points.push_back(kRimCentre + Vector3(std::sin(a) * r, -depth, std::cos(a) * r));
        }
    return points;
}

struct Tally {
    int taps = 0, baskets = 0;
    std::string misses;
};

Throw& ThrowerOf(testing::GameHarness& game) {
    return *game.scene().Find("BallControllerForPlayer")->GetComponent<Throw>();
}

// Puts the course hoop at placement k (glidingFrom ≥ 0: at that placement,
// gliding towards k), or plays the final hoop when k is the course's length.
GameObject* Place(Throw& th, int k, int glidingFrom) {
    const int course = int(th.HoopTransforms.size());
    th.score = k;
    if (k >= course) return th.FinalHoop.get();
    const Transform* start = th.HoopTransforms[size_t(glidingFrom >= 0 ? glidingFrom : k)].get();
    Transform* hoop = th.Hoop->transform();
    hoop->SetPosition(start->position());
    hoop->SetRotation(start->rotation());
    hoop->SetLocalScale(start->localScale());
    th.ChangeHoopPosition = glidingFrom >= 0;
    th.Calculate_CorrectPosition();
    return th.Hoop.get();
}

// Taps the screen point of `local` (a point in the hoop's space) once the ball
// is ready, and follows the ball: true when it went through all three checkpoints.
bool TapScores(testing::GameHarness& game, GameObject* hoop, const Vector3& local, bool final, bool& threw) {
    Throw& th = ThrowerOf(game);
    Ref<GameObject> ball = th.CopyBall;
    BallAutomation* judge = ball->GetComponent<BallAutomation>();
    game.Tap(game.ScreenPointOf(hoop->transform()->TransformPoint(local)));
    game.Run(2);
    threw = th.throwLock;
    if (!threw) return false;
    return game.RunUntil([&] {
        if (!ball) return true;
        return final ? judge->basketCheckFinal1 && judge->basketCheckFinal2 && judge->basketCheckFinal3
                     : judge->basketCheck1 && judge->basketCheck2 && judge->basketCheck3;
    }, 240) && ball;
}

// One level, one placement, every point of the grid, each from a fresh level
// (a basket moves the hoop on).
// Under the sanitizers every third point of the grid is tapped (still on every
// placement of every level), which keeps that run in minutes rather than a quarter hour.
#if defined(__SANITIZE_ADDRESS__)
constexpr size_t kGridStride = 3;
#else
constexpr size_t kGridStride = 1;
#endif

void TapGrid(const LevelData& level, int buildIndex, int k, bool gliding, Tally& tally) {
    const std::vector<Vector3> grid = RingAndNetPoints();
    for (size_t i = 0; i < grid.size(); i += kGridStride) {
        testing::GameHarness game(11 + i);
        Prefs::SetInt("Loop", 1);
        game.OpenLevel(buildIndex);
        game.Run(2);
        Throw& th = ThrowerOf(game);
        th.ControlMethod = Controls::Tap;
        th.TapToPlay = true;
        const int course = int(th.HoopTransforms.size());
        if (gliding && (k == 0 || k >= course)) return;
        ASSERT_TRUE(game.RunUntil([&] { return th.CopyBall && !th.throwLock && !th.BallAnimate; }, 300));
        GameObject* hoop = Place(th, k, gliding ? k - 1 : -1);
        if (gliding) game.Run(6);  // a moment into the glide
        else game.Run(1);
        bool threw = false;
        const bool scored = TapScores(game, hoop, grid[i], k >= course, threw);
        ++tally.taps;
        if (scored) ++tally.baskets;
        else
            tally.misses += "\n  " + level.file + " placement " + std::to_string(k) + (gliding ? " gliding" : "") +
                            " point " + std::to_string(i) + (threw ? "" : " (threw nothing)");
    }
}

TEST(TapsOnTheHoop, NineInTenTapsOnTheRingOrNetScoreOnEveryPlacementAtRestAndGliding) {
    const GameBuild build = LoadGameBuild(std::string(SWISH_SOURCE_DIR) + "/assets", false);
    Tally rest, glide;
    for (size_t level = 0; level < build.levels.size(); ++level) {
        const LevelData& data = build.levels[level];
        const int placements = int(data.course.size()) + (data.ApplyFinalHoop ? 1 : 0);
        for (int k = 0; k < placements; ++k) {
            TapGrid(data, int(level) + 1, k, false, rest);
            TapGrid(data, int(level) + 1, k, true, glide);
        }
    }
    std::cout << rest.baskets << " of " << rest.taps << " taps at rest scored, " << glide.baskets << " of "
              << glide.taps << " on gliding hoops\n";
    ASSERT_GT(rest.taps, 0);
    ASSERT_GT(glide.taps, 0);
    EXPECT_GE(rest.baskets * 10, rest.taps * 9) << rest.baskets << " of " << rest.taps << " at rest; missed:" << rest.misses;
    EXPECT_GE(glide.baskets * 10, glide.taps * 9) << glide.baskets << " of " << glide.taps << " gliding; missed:" << glide.misses;
}

// A tap on the board aims at the board: the ball is sent at the tapped point on
// its face, on the high arc (it may bank in; that is the player's shot).
TEST(TapsOnTheHoop, ATapOnTheBoardThrowsAtTheBoard) {
    testing::GameHarness game(3);
    Prefs::SetInt("Loop", 1);
    game.OpenLevel(3);
    game.Run(2);
    Throw& th = ThrowerOf(game);
    th.ControlMethod = Controls::Tap;
    th.TapToPlay = true;
    ASSERT_TRUE(game.RunUntil([&] { return th.CopyBall && !th.throwLock && !th.BallAnimate; }, 300));
    GameObject* hoop = Place(th, 0, -1);
    game.Run(1);
    // High on the board, well above the ring, on its face towards the player.
    const Vector3 onBoard{kBoardCentre.x + 0.6f, kBoardCentre.y + 0.5f, kBoardCentre.z + kBoardSize.z * 0.5f};
    const Vector3 from = th.CopyBall->transform()->position();
    Ref<GameObject> ball = th.CopyBall;
    game.Tap(game.ScreenPointOf(hoop->transform()->TransformPoint(onBoard)));
    game.Run(1);
    ASSERT_TRUE(th.throwLock) << "the tap on the board threw nothing";
    // The high arc onto the tapped point of the board's face, 0.2 out from it.
    const Vector3 face = hoop->transform()->TransformPoint(onBoard + Vector3(0, 0, 0.02f));
    const Vector3 out = hoop->transform()->TransformDirection(Vector3(0, 0, 1));
    const Vector3 expected =
        ThrowingVelocityToReachTheTarget::CalculateVelocity(from, face + 0.2f * out, Vector3::zero(), false);
    EXPECT_LT(Vector3::Distance(ball->GetComponent<Rigidbody>()->velocity(), expected), 0.15f);
}

}  // namespace
}  // namespace swish
