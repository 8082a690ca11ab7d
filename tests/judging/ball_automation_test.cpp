// The player's ball judge: real balls falling under real physics through the
// checkpoint triggers of a course hoop and of the final hoop.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "hoop/hoop_audio.h"
#include "hoop/hoop_color_panel.h"
#include "judging/ball_automation.h"
#include "judging/feedback_automation.h"
#include "judging/match_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "platform/render/sprite_renderer.h"

namespace swish {
namespace {

using testing::MatchWorld;

// Heights (y, world units) of the three checkpoint layers, top to bottom; a ball
// dropped from kDropHeight passes them in this order and lands on the floor at y = 0.
constexpr std::array<float, 3> kLayers = {5.0f, 4.0f, 3.0f};
constexpr float kDropHeight = 6.5f;
// The course hoop's checkpoints stand along z = 0, the final hoop's along z = 10.
constexpr float kCourseZ = 0.0f;
constexpr float kFinalZ = 10.0f;
// A column at z = 20 that leads through checkpoints and then into "Death Area".
constexpr float kDeathZ = 20.0f;

class PlayerJudge : public ::testing::Test {
protected:
    // A level with `places` course places. `order` names the course checkpoints
    // from the top layer down (0 leaves a layer empty).
    void Build(int places, bool applyFinalHoop, std::array<int, 3> order = {1, 2, 3}) {
        std::vector<Vector3> course;
        for (int i = 0; i < places; ++i) course.push_back(Vector3(0.0f, 0.0f, float(i)));
        th = w.MakePlayer(course, applyFinalHoop);
        tb = w.MakeBot(th);
        w.MakeCamera(Vector3(0.0f, 3.0f, -10.0f), Vector3(10.0f, 0.0f, 0.0f));
        MatchWorld::MakeFloor();

        // The course hoop: checkpoint 3 and the colour panel are children of the hoop object.
        hoop = GameObject::Create("Hoop Player");
        panel = GameObject::Create("HoopColorPanel", hoop->transform())->AddComponent<HoopColorPanel>();
        panel->colors = {Color::yellow(), Color::white()};
        for (int layer = 0; layer < 3; ++layer) {
            if (order[layer] == 0) continue;
            MatchWorld::MakeTrigger("BasketCheckPlayer" + std::to_string(order[layer]),
                                    Vector3(0.0f, kLayers[layer], kCourseZ), Vector3(20.0f, 0.2f, 2.0f),
                                    hoop->transform());
        }
        // The final hoop's three checkpoints, top to bottom.
        for (int layer = 0; layer < 3; ++layer)
            MatchWorld::MakeTrigger("BasketCheckFinal" + std::to_string(layer + 1),
                                    Vector3(0.0f, kLayers[layer], kFinalZ), Vector3(20.0f, 0.2f, 2.0f),
                                    th->FinalHoop->transform());
        // A column through all three course checkpoints that ends in "Death Area" before the floor.
        GameObject* deathColumn = GameObject::Create("Hoop Player");
        for (int layer = 0; layer < 3; ++layer)
            MatchWorld::MakeTrigger("BasketCheckPlayer" + std::to_string(layer + 1),
                                    Vector3(0.0f, kLayers[layer], kDeathZ), Vector3(4.0f, 0.2f, 2.0f),
                                    deathColumn->transform());
        MatchWorld::MakeTrigger("Death Area", Vector3(0.0f, 1.5f, kDeathZ), Vector3(4.0f, 1.0f, 2.0f));

        MakeFeedbackTemplate();
        MakeBallTemplate();
    }

    // The pop-up: a praise picture on the root, an inactive badge with its number.
    void MakeFeedbackTemplate() {
        feedback = GameObject::CreateTemplate("Feedback");
        feedback->AddComponent<SpriteRenderer>();
        auto* fa = feedback->AddComponent<FeedbackAutomation>();
        GameObject* badge = GameObject::Create("Combo", feedback->transform());
        badge->SetActive(false);
        GameObject* number = GameObject::Create("Number", badge->transform());
        fa->combo = badge;
        fa->numberRenderer = number->AddComponent<SpriteRenderer>();
        for (int i = 0; i < 3; ++i) fa->feedbackSprites.push_back(std::make_shared<Sprite>());
        for (int i = 0; i < 15; ++i) fa->numberSprites.push_back(std::make_shared<Sprite>());
        numberSprites = fa->numberSprites;
    }

    // The player's ball: physics, the judge, its sounds and its fire trail.
    void MakeBallTemplate() {
        ball = GameObject::CreateTemplate("Ball");
        auto* body = ball->AddComponent<Rigidbody>();
        body->mass = 0.6f;
        ball->AddComponent<SphereCollider>()->radius = 0.3f;
        auto* judge = ball->AddComponent<BallAutomation>();
        judge->Feedback = feedback;
        auto* audio = ball->AddComponent<HoopAudio>();
        audio->Basket = MatchWorld::MakeSound(ball);
        audio->Win = MatchWorld::MakeSound(ball);
        audio->Lose = MatchWorld::MakeSound(ball);
        auto* trail = GameObject::Create("Particle", ball->transform())->AddComponent<ParticleSystem>();
        trail->playOnAwake = false;
    }

    // Drops a ball of the player's at (x, kDropHeight, z); it is a child of the thrower, as thrown balls are.
    BallAutomation* Drop(float x, float z) {
        GameObject* clone = Instantiate(ball, Vector3(x, kDropHeight, z), Quaternion::identity(), th->transform());
        return clone->GetComponent<BallAutomation>();
    }
    // Runs until the ball has touched the floor (and one frame more).
    void Land(BallAutomation* judge) {
        ASSERT_TRUE(w.RunUntil([&] { return judge->floorFirstHit; }, 5.0f));
        w.Frames(1);
    }
    static HoopAudio* Sounds(BallAutomation* judge) { return judge->gameObject()->GetComponent<HoopAudio>(); }
    int Money() const { return Prefs::GetInt("Money"); }

    MatchWorld w;
    Throw* th = nullptr;
    ThrowBot* tb = nullptr;
    GameObject* hoop = nullptr;
    HoopColorPanel* panel = nullptr;
    GameObject* feedback = nullptr;
    GameObject* ball = nullptr;
    std::vector<std::shared_ptr<Sprite>> numberSprites;
};

// ----- Checkpoints and the ordinary basket -----------------------------------

class CheckpointOrder : public PlayerJudge, public ::testing::WithParamInterface<std::array<int, 3>> {};

TEST_P(CheckpointOrder, AllThreeInAnyOrderScoreOnceAndTheLandingKeepsTheCombo) {
    Build(5, true, GetParam());
    BallAutomation* judge = Drop(0.0f, kCourseZ);
    ASSERT_TRUE(w.RunUntil([&] { return judge->isAddedScore; }, 3.0f));
    EXPECT_TRUE(panel->animate) << "a course basket flashes the hoop's panel";
    Land(judge);

    EXPECT_TRUE(judge->basketCheck1 && judge->basketCheck2 && judge->basketCheck3);
    EXPECT_EQ(judge->hoop.get(), hoop) << "the hoop is the third checkpoint's parent";
    EXPECT_TRUE(judge->isBasket);
    EXPECT_TRUE(judge->isAddedScore);
    EXPECT_EQ(th->score, 1);
    EXPECT_EQ(th->combo, 1) << "a scored ball that lands keeps the combo";
    EXPECT_EQ(Money(), 5);
    EXPECT_EQ(th->WinPoint, 1);
    EXPECT_FALSE(th->FinishGame);
    EXPECT_FALSE(th->Next_UI->activeSelf());
    EXPECT_TRUE(th->BasketEffect->isPlaying());
    EXPECT_FALSE(th->Confetti->isPlaying());
    EXPECT_TRUE(Sounds(judge)->Basket->isPlaying());
    EXPECT_FALSE(Sounds(judge)->Win->isPlaying());
    EXPECT_EQ(w.Named("Feedback(Clone)").size(), 1u);
    ASSERT_EQ(w.haptics.calls.size(), 1u);
    EXPECT_EQ(w.haptics.calls[0], (RecordingHaptics::Call{false, HapticTypes::MediumImpact, false}));
    EXPECT_TRUE(w.LevelFinishedNotices().empty());

    // Bounces on the floor change nothing more.
    w.Seconds(2.0f);
    EXPECT_EQ(th->score, 1);
    EXPECT_EQ(th->combo, 1);
    EXPECT_EQ(Money(), 5);
}

INSTANTIATE_TEST_SUITE_P(TopToBottom, CheckpointOrder,
                         ::testing::Values(std::array<int, 3>{1, 2, 3}, std::array<int, 3>{3, 1, 2},
                                           std::array<int, 3>{2, 3, 1}));

TEST_F(PlayerJudge, CheckpointsOneAndTwoThenTheFloorBreakTheCombo) {
    Build(5, true, {1, 2, 0});  // the ball bounces out before checkpoint 3
    th->combo = 2;
    BallAutomation* judge = Drop(0.0f, kCourseZ);
    Land(judge);

    EXPECT_TRUE(judge->basketCheck1 && judge->basketCheck2);
    EXPECT_FALSE(judge->basketCheck3);
    EXPECT_FALSE(judge->isBasket);
    EXPECT_EQ(th->score, 0);
    EXPECT_EQ(th->combo, 0);
    EXPECT_EQ(Money(), 0);
    EXPECT_TRUE(w.Named("Feedback(Clone)").empty());
    EXPECT_TRUE(w.haptics.calls.empty());

    // A missed ball lies on the floor for 20 seconds.
    Ref<GameObject> missed = judge->gameObject();
    w.Seconds(19.5f);
    EXPECT_TRUE(missed);
    w.Seconds(1.0f);
    EXPECT_FALSE(missed);
}

// ----- Coins and combos -------------------------------------------------------

TEST_F(PlayerJudge, CombosPayMoreAndShowTheirNumberFromTheThirdBasket) {
    Build(8, true);
    struct Basket {
        int coins;     // paid into "Money" by this basket
        int winPoint;  // added to WinPoint
        int badge;     // index into numberSprites on the pop-up's badge; -1: no badge
        int comboCount;
    };
    const std::vector<Basket> baskets = {{5, 1, -1, 0}, {5, 1, -1, 0}, {15, 3, 2, 1}, {20, 4, 3, 2}};

    for (size_t i = 0; i < baskets.size(); ++i) {
        SCOPED_TRACE("basket " + std::to_string(i + 1));
        const int moneyBefore = Money();
        const int winPointBefore = th->WinPoint;
        BallAutomation* judge = Drop(float(i) - 2.0f, kCourseZ);
        ASSERT_TRUE(w.RunUntil([&] { return judge->isAddedScore; }, 3.0f));

        EXPECT_EQ(th->combo, int(i) + 1);
        EXPECT_EQ(Money() - moneyBefore, baskets[i].coins);
        EXPECT_EQ(th->WinPoint - winPointBefore, baskets[i].winPoint);
        EXPECT_EQ(th->comboCount, baskets[i].comboCount);

        const std::vector<GameObject*> popUps = w.Named("Feedback(Clone)");
        ASSERT_EQ(popUps.size(), 1u);
        auto* fa = popUps[0]->GetComponent<FeedbackAutomation>();
        EXPECT_EQ(fa->combo->activeSelf(), baskets[i].badge >= 0);
        if (baskets[i].badge >= 0) {
            EXPECT_EQ(fa->numberRenderer->sprite, numberSprites[size_t(baskets[i].badge)]);
        }

        w.Seconds(2.5f);  // the ball lands; the pop-up is gone
        EXPECT_TRUE(w.Named("Feedback(Clone)").empty());
    }
    EXPECT_EQ(th->score, 4);
    EXPECT_EQ(Money(), 45);
    EXPECT_EQ(w.MediumImpacts(), 4);
}

// ----- The end of the match ---------------------------------------------------

TEST_F(PlayerJudge, WithoutAFinalHoopTheLastCourseBasketWins) {
    Build(3, false);
    th->score = 2;
    BallAutomation* judge = Drop(0.0f, kCourseZ);
    ASSERT_TRUE(w.RunUntil([&] { return judge->isAddedScore; }, 3.0f));

    EXPECT_EQ(th->score, 3);
    EXPECT_TRUE(th->FinishGame);
    EXPECT_TRUE(th->isWin);
    EXPECT_TRUE(tb->FinishGame);
    EXPECT_TRUE(th->Next_UI->activeSelf());
    EXPECT_FALSE(th->Restart_UI->activeSelf());
    EXPECT_TRUE(th->Confetti->isPlaying());
    EXPECT_TRUE(th->BasketEffect->isPlaying());
    EXPECT_TRUE(Sounds(judge)->Basket->isPlaying());
    EXPECT_TRUE(Sounds(judge)->Win->isPlaying());
    EXPECT_TRUE(panel->animate);
    EXPECT_EQ(Money(), 5);
    EXPECT_EQ(w.Named("Feedback(Clone)").size(), 1u);
    EXPECT_EQ(w.MediumImpacts(), 1);
    const auto notices = w.LevelFinishedNotices();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_NE(notices[0].flags.find("complete"), std::string::npos) << notices[0].flags;
    EXPECT_NE(notices[0].flags.find("score=0"), std::string::npos) << notices[0].flags;

    // The match is over: the ball that won stays, also after 20 seconds on the floor.
    Ref<GameObject> winner = judge->gameObject();
    w.Seconds(22.0f);
    EXPECT_TRUE(winner);
}

TEST_F(PlayerJudge, WithAFinalHoopTheLastCourseBasketIsAnOrdinaryOne) {
    Build(3, true);
    th->score = 2;
    BallAutomation* judge = Drop(0.0f, kCourseZ);
    ASSERT_TRUE(w.RunUntil([&] { return judge->isAddedScore; }, 3.0f));

    EXPECT_EQ(th->score, 3);
    EXPECT_FALSE(th->FinishGame);
    EXPECT_FALSE(th->isWin);
    EXPECT_FALSE(tb->FinishGame);
    EXPECT_FALSE(th->Next_UI->activeSelf());
    EXPECT_TRUE(w.LevelFinishedNotices().empty());
}

TEST_F(PlayerJudge, AWinningBasketAfterTheBotHasWonScoresNothing) {
    Build(3, false);
    th->score = 2;
    tb->FinishGame = true;
    BallAutomation* judge = Drop(0.0f, kCourseZ);
    ASSERT_TRUE(w.RunUntil([&] { return judge->isAddedScore; }, 3.0f));
    w.Frames(10);

    EXPECT_TRUE(judge->isBasket);
    EXPECT_EQ(th->score, 2);
    EXPECT_FALSE(th->isWin);
    EXPECT_FALSE(th->Next_UI->activeSelf());
    EXPECT_FALSE(th->Confetti->isPlaying());
    EXPECT_EQ(Money(), 0);
    EXPECT_TRUE(w.Named("Feedback(Clone)").empty());
    EXPECT_TRUE(w.LevelFinishedNotices().empty());
    EXPECT_EQ(w.MediumImpacts(), 1) << "it still vibrates, once";
}

TEST_F(PlayerJudge, TheFinalBasketWinsAndASecondOneOnlyAddsAPoint) {
    Build(3, true);
    th->score = 3;  // the course is done: the final hoop is the target
    // Two balls side by side pass the final checkpoints in the same physics steps,
    // so both are judged in the same frame: the first wins, the second follows.
    BallAutomation* first = Drop(-1.0f, kFinalZ);
    BallAutomation* second = Drop(1.0f, kFinalZ);
    ASSERT_TRUE(w.RunUntil([&] { return first->isAddedScore && second->isAddedScore; }, 3.0f));

    EXPECT_EQ(th->score, 5);
    EXPECT_TRUE(th->FinishGame);
    EXPECT_TRUE(th->isWin);
    EXPECT_TRUE(tb->FinishGame);
    EXPECT_TRUE(th->Next_UI->activeSelf());
    EXPECT_TRUE(th->BasketEffectFinal->isPlaying());
    EXPECT_TRUE(th->Confetti->isPlaying());
    EXPECT_FALSE(th->BasketEffect->isPlaying());
    EXPECT_FALSE(panel->animate) << "no flash for the final hoop";
    EXPECT_EQ(w.LevelFinishedNotices().size(), 1u) << "one won notice";
    EXPECT_EQ(int(Sounds(first)->Win->isPlaying()) + int(Sounds(second)->Win->isPlaying()), 1)
        << "one win sound";
    EXPECT_TRUE(Sounds(first)->Basket->isPlaying() && Sounds(second)->Basket->isPlaying());
    EXPECT_EQ(Money(), 10);
    EXPECT_EQ(w.Named("Feedback(Clone)").size(), 2u);
    EXPECT_EQ(w.MediumImpacts(), 2);
}

TEST_F(PlayerJudge, AFailingWonNoticeDoesNotHoldUpTheWin) {
    Build(3, false);
    th->score = 2;
    PublisherServices::StopInstalled();  // every request now throws
    BallAutomation* judge = Drop(0.0f, kCourseZ);
    ASSERT_TRUE(w.RunUntil([&] { return judge->isAddedScore; }, 3.0f));

    EXPECT_TRUE(th->FinishGame);
    EXPECT_TRUE(th->isWin);
    EXPECT_TRUE(tb->FinishGame);
    EXPECT_TRUE(th->Next_UI->activeSelf());
    EXPECT_EQ(Money(), 5) << "the reward after the notice is paid";
    EXPECT_TRUE(w.LevelFinishedNotices().empty());
}

TEST_F(PlayerJudge, AfterTheEndCheckpointsAndDeathAreaAreIgnored) {
    Build(5, true);
    th->FinishGame = true;
    BallAutomation* judge = Drop(0.0f, kDeathZ);
    Ref<GameObject> ballObject = judge->gameObject();
    w.Seconds(2.0f);

    ASSERT_TRUE(ballObject) << "Death Area removes nothing once the match is over";
    EXPECT_FALSE(judge->basketCheck1 || judge->basketCheck2 || judge->basketCheck3);
    EXPECT_FALSE(judge->isAddedScore);
    EXPECT_EQ(th->score, 0);
    w.Seconds(21.0f);
    EXPECT_TRUE(ballObject) << "nor does the floor";
}

TEST_F(PlayerJudge, DeathAreaRemovesABallAtTheEndOfTheFrameItEnters) {
    Build(5, true);
    BallAutomation* judge = Drop(0.0f, kDeathZ);
    Ref<GameObject> ballObject = judge->gameObject();
    // The checkpoints above Death Area still count: the ball scores on its way out.
    ASSERT_TRUE(w.RunUntil([&] { return !ballObject; }, 3.0f));
    EXPECT_EQ(th->score, 1);
    EXPECT_EQ(th->combo, 1);
}

TEST_F(PlayerJudge, TheFireTrailGoesOutOnTheHoop) {
    Build(5, true, {0, 0, 0});
    GameObject* rim = GameObject::Create("Model");
    rim->tag = "Hoop Player";
    rim->transform()->SetPosition(Vector3(0.0f, 3.0f, kCourseZ));
    rim->AddComponent<BoxCollider>()->size = Vector3(2.0f, 0.2f, 2.0f);

    BallAutomation* judge = Drop(0.0f, kCourseZ);
    w.Frames(1);
    ASSERT_TRUE(judge->ps);
    EXPECT_FALSE(judge->ps->isEmitting()) << "the trail is out when the ball starts";
    judge->ps->Play();  // lit, as the aiming code does at a combo
    ASSERT_TRUE(w.RunUntil([&] { return !judge->ps->isEmitting(); }, 3.0f));
    EXPECT_GT(judge->transform()->position().y, 2.5f) << "put out by the rim, not the floor";
    EXPECT_FALSE(judge->floorFirstHit);
}

}  // namespace
}  // namespace swish
