// The bot thrower: its mirrored course, its throw loop and its hoop, in a real
// engine with real physics, at 60 frames per second.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "bot/throw_bot.h"
#include "hoop/hoop_automation.h"
#include "judging/match_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "throwing/throwing_velocity_to_reach_the_target.h"

namespace swish {
namespace {

using testing::MatchWorld;

struct Place {
    Vector3 position;
    Vector3 euler;  // local Euler angles, degrees
    Vector3 scale;
};

const std::vector<Place> kPlaces = {
    {{1.5f, 2.0f, 6.0f}, {0.0f, 30.0f, 0.0f}, {1.0f, 1.0f, 1.0f}},
    {{-2.0f, 2.5f, 8.0f}, {10.0f, -45.0f, 5.0f}, {0.8f, 0.8f, 0.8f}},
    {{0.5f, 3.0f, 10.0f}, {0.0f, 120.0f, 0.0f}, {1.2f, 1.2f, 1.2f}},
};

// The bot's spawn point, right of the player's throw point.
const Vector3 kSpawn{3.0f, 1.5f, 0.0f};

class Bot : public ::testing::Test {
protected:
    // A level whose bot has `regularPoints` aim points on its hoop and
    // `finalPoints` on the final hoop.
    void Build(int regularPoints, int finalPoints) {
        std::vector<Vector3> positions;
        for (const Place& p : kPlaces) positions.push_back(p.position);
        th = w.MakePlayer(positions, true);
        for (size_t i = 0; i < kPlaces.size(); ++i) {
            th->HoopTransforms[i]->SetLocalEulerAngles(kPlaces[i].euler);
            th->HoopTransforms[i]->SetLocalScale(kPlaces[i].scale);
        }
        tb = w.MakeBot(th, kSpawn);
        tb->enabled = true;
        MatchWorld::MakeFloor();

        // The bot's hoop: click colliders at two depths, one of them switched off.
        GameObject* hoop = GameObject::Create("Hoop Bot");
        hoop->AddComponent<HoopAutomation>();
        for (int i = 0; i < 2; ++i) GameObject::Create("ClickTrigger", hoop->transform())->SetLayer(8);
        GameObject* pivot = GameObject::Create("HoopPivot", hoop->transform());
        GameObject::Create("ClickTrigger", pivot->transform())->SetLayer(8);
        inactiveClick = GameObject::Create("ClickTrigger", hoop->transform());
        inactiveClick->SetLayer(8);
        inactiveClick->SetActive(false);
        tb->Hoop = hoop;

        // Aim points travel with their hoops: the regular folder hangs under the bot's hoop.
        GameObject* regular = GameObject::Create("RandomThrowPoints_BotHoop", hoop->transform());
        for (int i = 0; i < regularPoints; ++i) {
            GameObject* point = GameObject::Create("Point" + std::to_string(i), regular->transform());
            point->transform()->SetLocalPosition(Vector3(0.3f * float(i), 0.5f, 0.2f));
        }
        GameObject* final = GameObject::Create("RandomThrowPoints_FinalHoop", th->FinalHoop->transform());
        th->FinalHoop->transform()->SetPosition(Vector3(0.0f, 3.0f, 12.0f));
        for (int i = 0; i < finalPoints; ++i) {
            GameObject* point = GameObject::Create("FinalPoint" + std::to_string(i), final->transform());
            point->transform()->SetLocalPosition(Vector3(0.4f * float(i), 0.0f, 0.0f));
        }
        tb->RandomThrowPointsFolder_BotHoop = regular;
        tb->RandomThrowPointsFolder_FinalHoop = final;

        GameObject* ball = GameObject::CreateTemplate("BotBall");
        ball->AddComponent<Rigidbody>()->mass = 0.6f;
        ball->AddComponent<SphereCollider>()->radius = 0.3f;
        tb->Ball = ball;

        score = GameObject::Create<RectTransform>("BotScore")->AddComponent<Text>();
        tb->ScoreText = score;
    }

    // The balls the bot has made so far (thrown or waiting), oldest first.
    std::vector<GameObject*> Balls() const { return w.Named("BotBall(Clone)"); }
    bool Thrown(GameObject* ball) const { return !ball->GetComponent<Rigidbody>()->isKinematic; }

    // Runs `seconds` and notes the game time of every throw (the frame the ball is let go).
    std::vector<double> ThrowTimes(float seconds) {
        std::vector<double> times;
        bool pending = tb->WaitToBuild;
        for (int i = 0; i < int(seconds * 60.0f); ++i) {
            w.Frames(1);
            if (tb->WaitToBuild && !pending) times.push_back(Time::time());
            pending = tb->WaitToBuild;
        }
        return times;
    }
    // The same, noting the aim point of every throw.
    std::vector<Transform*> ThrowPoints(float seconds) {
        std::vector<Transform*> points;
        bool pending = tb->WaitToBuild;
        for (int i = 0; i < int(seconds * 60.0f); ++i) {
            w.Frames(1);
            if (tb->WaitToBuild && !pending) points.push_back(tb->ThrowPoint.get());
            pending = tb->WaitToBuild;
        }
        return points;
    }
    // Finishes the bot's course at once: the final hoop becomes its target.
    void FinishCourse() {
        for (size_t i = 0; i < kPlaces.size(); ++i) tb->AddPoint();
    }

    MatchWorld w;
    Throw* th = nullptr;
    ThrowBot* tb = nullptr;
    GameObject* inactiveClick = nullptr;
    Text* score = nullptr;
};

TEST_F(Bot, ItsCourseIsThePlayersMirroredInThePlaneXZero) {
    Build(2, 2);
    w.Frames(1);

    ASSERT_EQ(tb->HoopTransforms.size(), kPlaces.size());
    for (size_t i = 0; i < kPlaces.size(); ++i) {
        SCOPED_TRACE("place " + std::to_string(i));
        const Place& p = kPlaces[i];
        Transform* mirrored = tb->HoopTransforms[i].get();
        ASSERT_NE(mirrored, nullptr);
        EXPECT_NE(mirrored, th->HoopTransforms[i].get()) << "a copy, not the player's place";
        EXPECT_EQ(mirrored->parent(), nullptr);
        EXPECT_LT(Vector3::Distance(mirrored->position(), Vector3(-p.position.x, p.position.y, p.position.z)), 1e-5f);
        const Quaternion expected = Quaternion::Euler(p.euler.x, -p.euler.y, p.euler.z);
        EXPECT_LT(Quaternion::Angle(mirrored->localRotation(), expected), 0.01f);
        EXPECT_LT(Vector3::Distance(mirrored->localScale(), p.scale), 1e-6f);
        // The player's place is left as it was.
        EXPECT_LT(Vector3::Distance(th->HoopTransforms[i]->position(), p.position), 1e-5f);
    }
    // The hoop starts on the first mirrored place; the score shows 0.
    EXPECT_LT(Vector3::Distance(tb->Hoop->transform()->position(), tb->HoopTransforms[0]->position()), 1e-5f);
    EXPECT_LT(Quaternion::Angle(tb->Hoop->transform()->rotation(), tb->HoopTransforms[0]->rotation()), 0.01f);
    EXPECT_EQ(score->text, "0");
    // Both folders are read without their own transform.
    EXPECT_EQ(tb->RandomThrowPoints_BotHoop.size(), 2u);
    EXPECT_EQ(tb->RandomThrowPoints_FinalHoop.size(), 2u);
}

TEST_F(Bot, BeforeTheFirstPressItOnlySettlesItsFirstBall) {
    Build(3, 2);
    w.Seconds(6.0f);

    const std::vector<GameObject*> balls = Balls();
    ASSERT_EQ(balls.size(), 1u);
    EXPECT_FALSE(Thrown(balls[0]));
    EXPECT_EQ(balls[0]->transform()->parent(), tb->transform());
    EXPECT_LT(Vector3::Distance(balls[0]->transform()->position(), kSpawn), 0.03f) << "risen into place";
    EXPECT_EQ(tb->state, 1);
    EXPECT_FALSE(tb->WaitToBuild);
    EXPECT_LT(Vector3::Distance(tb->Hoop->transform()->position(), tb->HoopTransforms[0]->position()), 1e-5f);
}

TEST_F(Bot, AFreshBallRisesFromThreeUnitsBelowTheSpawnPoint) {
    Build(3, 2);
    w.Frames(1);
    const std::vector<GameObject*> balls = Balls();
    ASSERT_EQ(balls.size(), 1u);
    // One frame of rising: a quarter of the way (15 × 1/60) from 3 units below.
    EXPECT_NEAR(balls[0]->transform()->position().y, kSpawn.y - 3.0f * 0.75f, 1e-4f);
    EXPECT_TRUE(balls[0]->GetComponent<Rigidbody>()->isKinematic);
}

TEST_F(Bot, ThrowsEveryTwoAndAHalfToThreeSecondsWithARebuildOfTwo) {
    Build(3, 2);
    tb->timeToRebuild = 2.0f;
    w.Seconds(1.0f);
    tb->TapToPlay = true;
    const std::vector<double> times = ThrowTimes(60.0f);

    // One pass: 2 s of rebuild, 17 frames of rising (3 units to within 0.03 at a
    // quarter per frame), 0.1 to 0.8 s of waiting, and three frames of state
    // changes: 145 to 188 frames.
    ASSERT_GE(times.size(), 19u);
    double shortest = 1e9, longest = 0;
    for (size_t i = 1; i < times.size(); ++i) {
        const double gap = times[i] - times[i - 1];
        shortest = std::min(shortest, gap);
        longest = std::max(longest, gap);
        EXPECT_GE(gap, 2.4) << "throw " << i;
        EXPECT_LE(gap, 3.14) << "throw " << i;
    }
    EXPECT_LT(longest - shortest, 0.71) << "the spread is the random wait's";
    EXPECT_GT(longest - shortest, 0.2) << "the wait is drawn anew every time";
    // The first throw follows the press after the wait alone (the ball is already in place).
    EXPECT_LE(times[0] - 1.0, 0.9);
}

TEST_F(Bot, AThrowGoesThroughItsAimPointJustPastTheFront) {
    Build(1, 2);
    w.Seconds(1.0f);  // the first ball rises into place
    tb->TapToPlay = true;
    ASSERT_TRUE(w.RunUntil([&] { return tb->WaitToBuild; }, 3.0f));
    Transform* point = tb->ThrowPoint.get();
    ASSERT_NE(point, nullptr);
    const Vector3 aim = point->position() + point->forward() * 0.2f;
    GameObject* ball = Balls().back();
    ASSERT_TRUE(Thrown(ball));

    // The closest the ball's path comes to the aim, sampled along each frame's segment.
    float closest = 1e9f;
    Vector3 previous = ball->transform()->position();
    for (int i = 0; i < 120; ++i) {
        w.Frames(1);
        const Vector3 now = ball->transform()->position();
        for (int k = 0; k <= 10; ++k)
            closest = std::min(closest, Vector3::Distance(Vector3::Lerp(previous, now, float(k) / 10.0f), aim));
        previous = now;
    }
    EXPECT_LT(closest, 0.12f);
}

TEST_F(Bot, WithNoRegularAimPointsItNeverThrows) {
    Build(0, 2);
    tb->TapToPlay = true;
    bool waitedAgain = false;
    for (int i = 0; i < 20 * 60; ++i) {
        w.Frames(1);
        waitedAgain = waitedAgain || tb->state == 0;
    }
    EXPECT_TRUE(waitedAgain) << "every pass falls back to waiting";
    EXPECT_FALSE(tb->WaitToBuild);
    const std::vector<GameObject*> balls = Balls();
    ASSERT_EQ(balls.size(), 1u);
    EXPECT_FALSE(Thrown(balls[0]));
}

// Two points: only the first. One point: always that one. None: the draw would
// point past the end of the list, so the bot waits instead of throwing.
struct FinalFolder {
    int finalPoints;
    bool throws;  // false: the bot waits
};

class BotFinalFolder : public Bot, public ::testing::WithParamInterface<FinalFolder> {};

TEST_P(BotFinalFolder, TheLastAimPointOfTheFinalFolderIsNeverChosen) {
    const FinalFolder c = GetParam();
    Build(2, c.finalPoints);
    w.Frames(1);
    FinishCourse();
    tb->TapToPlay = true;
    const std::vector<Transform*> points = ThrowPoints(30.0f);
    if (!c.throws) {
        EXPECT_TRUE(points.empty());
        EXPECT_EQ(Balls().size(), 1u);
        EXPECT_FALSE(Thrown(Balls()[0]));
        return;
    }
    ASSERT_GE(points.size(), 9u);
    for (Transform* p : points) EXPECT_EQ(p, tb->RandomThrowPoints_FinalHoop[0].get());
}

INSTANTIATE_TEST_SUITE_P(Points, BotFinalFolder,
                         ::testing::Values(FinalFolder{2, true}, FinalFolder{1, true}, FinalFolder{0, false}));

TEST_F(Bot, APendingRebuildAfterTheEndSpawnsOneMoreBallThatStaysPut) {
    Build(3, 2);
    tb->TapToPlay = true;
    ASSERT_TRUE(w.RunUntil([&] { return tb->WaitToBuild; }, 3.0f));
    tb->FinishGame = true;  // a judge ends the match while the rebuild is pending
    w.Seconds(2.5f);

    std::vector<GameObject*> balls = Balls();
    ASSERT_EQ(balls.size(), 2u);
    GameObject* last = balls.back();
    const Vector3 spawnedAt = kSpawn - Vector3(0.0f, 3.0f, 0.0f);
    EXPECT_LT(Vector3::Distance(last->transform()->position(), spawnedAt), 1e-5f);
    EXPECT_FALSE(Thrown(last));

    w.Seconds(10.0f);
    balls = Balls();
    ASSERT_EQ(balls.size(), 2u) << "no further ball, no further throw";
    EXPECT_LT(Vector3::Distance(balls.back()->transform()->position(), spawnedAt), 1e-5f);
    EXPECT_FALSE(Thrown(balls.back()));
}

TEST_F(Bot, EachPointMovesTheHoopToItsNextPlaceAndShowsTheScore) {
    Build(3, 2);
    w.Frames(1);
    tb->TapToPlay = true;
    tb->AddPoint();
    EXPECT_EQ(tb->score, 1);
    EXPECT_EQ(score->text, "1");
    EXPECT_TRUE(tb->ChangeHoopPosition);

    Transform* hoop = tb->Hoop->transform();
    Transform* next = tb->HoopTransforms[1].get();
    const float before = Vector3::Distance(hoop->position(), next->position());
    w.Frames(1);
    // One frame of the glide: a twelfth of the way (5 × 1/60).
    EXPECT_NEAR(Vector3::Distance(hoop->position(), next->position()), before * (1.0f - 5.0f / 60.0f), 1e-3f);
    ASSERT_TRUE(w.RunUntil([&] { return !tb->ChangeHoopPosition; }, 5.0f));
    EXPECT_LT(Vector3::Distance(hoop->position(), next->position()), 0.1f);
    EXPECT_LT(Quaternion::Angle(hoop->rotation(), next->rotation()), 2.0f);
    EXPECT_LT(Vector3::Distance(hoop->localScale(), next->localScale()), 0.02f);
    EXPECT_FALSE(tb->flyHoop);
}

TEST_F(Bot, AfterItsLastCourseHoopTheHoopFliesAwayOnce) {
    Build(3, 2);
    w.Frames(1);
    tb->TapToPlay = true;
    FinishCourse();
    w.Frames(1);

    EXPECT_TRUE(tb->flyHoop);
    EXPECT_TRUE(tb->Hoop->GetComponent<HoopAutomation>()->Start_Automation);
    EXPECT_TRUE(tb->Fuse->isPlaying());
    int moved = 0;
    for (Transform* t : tb->Hoop->transform()->Subtree(false))
        if (t->gameObject()->name == "ClickTrigger") {
            EXPECT_EQ(t->gameObject()->layer(), 0);
            ++moved;
        }
    EXPECT_EQ(moved, 3) << "the click colliders at every depth leave the aim";
    EXPECT_EQ(inactiveClick->layer(), 8) << "a switched-off one is left alone";

    // Once only: a click collider put back is not moved again.
    tb->Hoop->transform()->Find("HoopPivot")->Find("ClickTrigger")->gameObject()->SetLayer(8);
    w.Frames(5);
    EXPECT_EQ(tb->Hoop->transform()->Find("HoopPivot")->Find("ClickTrigger")->gameObject()->layer(), 8);
}

TEST_F(Bot, OnceTheMatchIsOverItStandsStill) {
    Build(3, 2);
    w.Frames(1);
    tb->TapToPlay = true;
    tb->AddPoint();
    tb->FinishGame = true;
    const Vector3 hoopAt = tb->Hoop->transform()->position();
    const int state = tb->state;
    w.Seconds(5.0f);
    EXPECT_EQ(tb->Hoop->transform()->position(), hoopAt);
    EXPECT_EQ(tb->state, state);
    EXPECT_EQ(Balls().size(), 1u);
}

}  // namespace
}  // namespace swish
