// The bot's ball judge: where it differs from the player's. Real balls fall under
// real physics through the bot hoop's and the final hoop's checkpoints.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "hoop/hoop_audio.h"
#include "judging/ball_automation_bot.h"
#include "judging/match_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"

namespace swish {
namespace {

using testing::MatchWorld;

// Each trigger is 0.2 high, which leaves gaps of 0.8 between layers. A ball 0.6 across fits in a
// gap, so it touches one checkpoint at a time, in order from top to bottom.
constexpr std::array<float, 3> kLayers = {5.0f, 4.0f, 3.0f};  // checkpoint heights, top to bottom
// The ball's lower edge starts at 6.2, clear of the top trigger, which ends at 5.1. Under ordinary
// gravity its centre needs about 0.85 s to fall to the lowest layer, and after the 1 s of
// PassTheHoop it is near 1.6, still above the floor.
constexpr float kDropHeight = 6.5f;
// The triggers reach 1 unit either way in z, so columns 10 apart never share a ball.
constexpr float kBotHoopZ = 0.0f;
constexpr float kFinalZ = 10.0f;
constexpr float kDeathZ = 20.0f;  // "Death Area" at y 1 to 2, nothing above it
constexpr int kCourse = 3;

// Build sets up the course, both sets of checkpoints and a ball template. A test then sets
// tb->score to choose the stage of the match, drops a copy of the ball over one column and lets
// physics carry it through. The judge pointer that Drop returns is raw and dangles once its ball
// is removed, so tests in which that can happen also hold a Ref to the object.
class BotJudge : public ::testing::Test {
protected:
    void Build(bool applyFinalHoop) {
        std::vector<Vector3> course;
        for (int i = 0; i < kCourse; ++i) course.push_back(Vector3(1.0f, 0.0f, float(i)));
        th = w.MakePlayer(course, applyFinalHoop);
        tb = w.MakeBot(th);
        tb->HoopTransforms = th->HoopTransforms;  // the bot's course has the player's length
        MatchWorld::MakeFloor();

        GameObject* hoop = GameObject::Create("Hoop Bot");
        // Layer 0 is the highest, so the names ending in 1, 2 and 3 run downwards, the way the
        // ball falls.
        for (int layer = 0; layer < 3; ++layer) {
            MatchWorld::MakeTrigger("BasketCheckBot" + std::to_string(layer + 1),
                                    Vector3(0.0f, kLayers[layer], kBotHoopZ), Vector3(20.0f, 0.2f, 2.0f),
                                    hoop->transform());
            // These are made whether or not the final hoop applies, so th->FinalHoop must exist in
            // both cases.
            MatchWorld::MakeTrigger("BasketCheckFinal" + std::to_string(layer + 1),
                                    Vector3(0.0f, kLayers[layer], kFinalZ), Vector3(20.0f, 0.2f, 2.0f),
                                    th->FinalHoop->transform());
        }
        MatchWorld::MakeTrigger("Death Area", Vector3(0.0f, 1.5f, kDeathZ), Vector3(20.0f, 1.0f, 2.0f));

        // Nothing here falls by itself: the template is complete before the first Drop, and each
        // dropped ball is a copy of it.
        ball = GameObject::CreateTemplate("BotBall");
        ball->AddComponent<Rigidbody>()->mass = 0.6f;
        ball->AddComponent<SphereCollider>()->radius = 0.3f;
        ball->AddComponent<BallAutomationBot>();
        auto* audio = ball->AddComponent<HoopAudio>();
        audio->Basket = MatchWorld::MakeSound(ball);
        audio->Win = MatchWorld::MakeSound(ball);
        audio->Lose = MatchWorld::MakeSound(ball);
    }
    // A ball of the bot's, a child of the bot's controller as its thrown balls are.
    BallAutomationBot* Drop(float x, float z) {
        return Instantiate(ball, Vector3(x, kDropHeight, z), Quaternion::identity(), tb->transform())
            ->GetComponent<BallAutomationBot>();
    }
    // Runs until the ball has passed every checkpoint layer (and been judged).
    void PassTheHoop() { w.Seconds(1.0f); }
    // Sounds are asked of the dropped ball's own HoopAudio, not the template's.
    static HoopAudio* Sounds(BallAutomationBot* judge) { return judge->gameObject()->GetComponent<HoopAudio>(); }
    // What the player's judge leaves behind after the player's win.
    void PlayerHasWon() {
        // Just the flags are set: no panel is opened and no notice sent. A restart panel or a
        // notice seen later can therefore come from the bot's judge alone.
        th->FinishGame = true;
        th->isWin = true;
        tb->FinishGame = true;
    }

    MatchWorld w;
    Throw* th = nullptr;
    ThrowBot* tb = nullptr;
    GameObject* ball = nullptr;
};

TEST_F(BotJudge, AnOrdinaryBasketScoresDuringTheMatchAndAfterThePlayersWin) {
    Build(true);
    BallAutomationBot* during = Drop(0.0f, kBotHoopZ);
    PassTheHoop();
    EXPECT_TRUE(during->isAddedScore);
    EXPECT_EQ(tb->score, 1);
    EXPECT_TRUE(tb->ChangeHoopPosition);
    EXPECT_TRUE(tb->BasketEffect->isPlaying());
    EXPECT_FALSE(tb->BasketEffectFinal->isPlaying());
    EXPECT_TRUE(Sounds(during)->Basket->isPlaying());

    PlayerHasWon();
    // The second ball falls 2 units to the side, so it cannot meet the first one if that is still
    // below; the triggers are 20 wide and catch both.
    BallAutomationBot* after = Drop(2.0f, kBotHoopZ);
    PassTheHoop();
    EXPECT_TRUE(after->basketCheck1 && after->basketCheck2 && after->basketCheck3)
        << "checkpoints are recorded after the end";
    EXPECT_EQ(tb->score, 2);
    EXPECT_TRUE(th->isWin) << "the player's win stands";

    // From here on the checks cover both baskets together.
    EXPECT_FALSE(th->Restart_UI->activeSelf());
    EXPECT_TRUE(w.LevelFinishedNotices().empty());
    EXPECT_TRUE(w.haptics.calls.empty()) << "the bot's baskets never vibrate";
    EXPECT_EQ(Prefs::GetInt("Money"), 0) << "nor pay coins";
    EXPECT_EQ(th->combo, 0);
}

TEST_F(BotJudge, WithoutAFinalHoopItsLastCourseBasketWins) {
    Build(false);
    // One short of the course: the next basket makes 3 of 3, which ends the match when there is no
    // final hoop.
    tb->score = kCourse - 1;
    BallAutomationBot* judge = Drop(0.0f, kBotHoopZ);
    PassTheHoop();

    EXPECT_TRUE(judge->isAddedScore);
    EXPECT_EQ(tb->score, kCourse);
    EXPECT_TRUE(tb->FinishGame);
    EXPECT_TRUE(th->FinishGame);
    EXPECT_FALSE(th->isWin);
    EXPECT_TRUE(th->Restart_UI->activeSelf());
    EXPECT_FALSE(th->Next_UI->activeSelf());
    EXPECT_TRUE(tb->BasketEffectFinal->isPlaying());
    EXPECT_FALSE(tb->BasketEffect->isPlaying());
    EXPECT_FALSE(th->Confetti->isPlaying());
    EXPECT_TRUE(Sounds(judge)->Basket->isPlaying());
    EXPECT_TRUE(Sounds(judge)->Lose->isPlaying());
    const auto notices = w.LevelFinishedNotices();
    // The count must be asserted before notices[0] is read, since an empty list has no first
    // element.
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_NE(notices[0].flags.find("failed"), std::string::npos) << notices[0].flags;
    // The notice carries 0 although the bot has just reached 3, so the bot's score is not what it
    // reports.
    EXPECT_NE(notices[0].flags.find("score=0"), std::string::npos) << notices[0].flags;
    EXPECT_TRUE(w.haptics.calls.empty());
}

TEST_F(BotJudge, ItsWinningBasketAfterThePlayersWinDoesNothingAtAll) {
    Build(false);
    tb->score = kCourse - 1;
    // Unlike an ordinary basket after the player's win, which still scores, the basket that would
    // win the match is dropped whole: no point, no effect, no sound.
    PlayerHasWon();
    BallAutomationBot* judge = Drop(0.0f, kBotHoopZ);
    PassTheHoop();
    w.Seconds(0.5f);  // the test repeats every frame, harmlessly

    // All three checkpoints were passed, so the silence below is the judge's decision and not a
    // ball that missed the hoop.
    EXPECT_TRUE(judge->basketCheck1 && judge->basketCheck2 && judge->basketCheck3);
    EXPECT_FALSE(judge->isAddedScore);
    EXPECT_EQ(tb->score, kCourse - 1);
    EXPECT_FALSE(tb->BasketEffectFinal->isPlaying());
    EXPECT_FALSE(tb->BasketEffect->isPlaying());
    EXPECT_FALSE(Sounds(judge)->Basket->isPlaying());
    EXPECT_FALSE(Sounds(judge)->Lose->isPlaying());
    EXPECT_FALSE(th->Restart_UI->activeSelf());
    EXPECT_TRUE(th->isWin);
    EXPECT_TRUE(w.LevelFinishedNotices().empty());
}

TEST_F(BotJudge, WithAFinalHoopItsLastCourseBasketIsAnOrdinaryOne) {
    Build(true);
    // The same score as in the test without a final hoop, but reaching 3 here merely completes the
    // course; the match goes on to the final hoop.
    tb->score = kCourse - 1;
    BallAutomationBot* judge = Drop(0.0f, kBotHoopZ);
    PassTheHoop();

    EXPECT_TRUE(judge->isAddedScore);
    EXPECT_EQ(tb->score, kCourse);
    EXPECT_FALSE(tb->FinishGame);
    EXPECT_FALSE(th->FinishGame);
    EXPECT_FALSE(th->Restart_UI->activeSelf());
    EXPECT_TRUE(tb->BasketEffect->isPlaying());
    EXPECT_TRUE(w.LevelFinishedNotices().empty());
}

TEST_F(BotJudge, OnTheCourseTheFinalCheckpointsDoNotCount) {
    Build(true);
    // The bot's score is 0, so it is still on the course. The ball really falls through the final
    // column, and the judge must leave those checkpoints unrecorded.
    BallAutomationBot* judge = Drop(0.0f, kFinalZ);
    PassTheHoop();
    EXPECT_FALSE(judge->basketCheckFinal1 || judge->basketCheckFinal2 || judge->basketCheckFinal3);
    EXPECT_EQ(tb->score, 0);
}

class BotFinalBasket : public BotJudge, public ::testing::WithParamInterface<bool> {};

TEST_P(BotFinalBasket, WinsUnlessThePlayerHasAlreadyWon) {
    const bool playerWonFirst = GetParam();
    Build(true);
    // A score equal to the course length is what makes the final checkpoints count.
    tb->score = kCourse;  // the bot's course is done
    if (playerWonFirst) PlayerHasWon();
    BallAutomationBot* judge = Drop(0.0f, kFinalZ);
    PassTheHoop();

    EXPECT_TRUE(judge->isAddedScore);
    EXPECT_EQ(tb->score, kCourse + 1) << "the point is added either way";
    // With the player's win first, both flags were already true. In that case the score, the
    // effect and the basket sound are what show that the basket was judged.
    EXPECT_TRUE(tb->FinishGame);
    EXPECT_TRUE(th->FinishGame);
    EXPECT_EQ(th->isWin, playerWonFirst) << "the bot never writes the player's win";
    EXPECT_TRUE(tb->BasketEffectFinal->isPlaying());
    EXPECT_TRUE(Sounds(judge)->Basket->isPlaying());
    EXPECT_EQ(Sounds(judge)->Lose->isPlaying(), !playerWonFirst);
    EXPECT_EQ(th->Restart_UI->activeSelf(), !playerWonFirst);
    EXPECT_EQ(w.LevelFinishedNotices().size(), playerWonFirst ? 0u : 1u);
}

INSTANTIATE_TEST_SUITE_P(PlayerWonFirst, BotFinalBasket, ::testing::Bool());

// The point is added after the notice is sent, so an exception escaping from the notice would
// leave the score at 3 and skip the rest of the ending.
TEST_F(BotJudge, AFailingLostNoticeDoesNotHoldUpTheEnd) {
    Build(true);
    tb->score = kCourse;
    PublisherServices::StopInstalled();  // every request now throws
    BallAutomationBot* judge = Drop(0.0f, kFinalZ);
    PassTheHoop();

    EXPECT_EQ(tb->score, kCourse + 1) << "the point after the notice is added";
    EXPECT_TRUE(tb->FinishGame);
    EXPECT_TRUE(th->FinishGame);
    EXPECT_TRUE(th->Restart_UI->activeSelf());
    EXPECT_TRUE(judge->isAddedScore);
}

class BotDeathArea : public BotJudge, public ::testing::WithParamInterface<bool> {};

TEST_P(BotDeathArea, RemovesTheBallDuringTheMatchAndFreezesItAfterTheEnd) {
    const bool matchOver = GetParam();
    Build(true);
    if (matchOver) PlayerHasWon();
    BallAutomationBot* judge = Drop(0.0f, kDeathZ);
    // Taken before the run, because judge and body dangle if the ball is removed; the branch for a
    // running match returns without touching them.
    Ref<GameObject> ballObject = judge->gameObject();
    auto* body = judge->GetComponent<Rigidbody>();
    w.Seconds(1.2f);  // it reaches Death Area after about 1.0 s

    if (!matchOver) {
        EXPECT_FALSE(ballObject);
        return;
    }
    ASSERT_TRUE(ballObject);
    EXPECT_TRUE(body->isKinematic);
    EXPECT_EQ(body->velocity(), Vector3::zero());
    const Vector3 frozenAt = judge->transform()->position();
    // The ball touches the area when its centre is at 2.3, its radius being 0.3. The bounds allow
    // for the discrete physics steps and show that it stopped inside, not on the floor.
    EXPECT_GT(frozenAt.y, 1.0f);
    EXPECT_LT(frozenAt.y, 2.4f);
    // Longer than the 20 s delay that follows a contact during a match, so a late removal would be
    // noticed too.
    w.Seconds(25.0f);
    ASSERT_TRUE(ballObject);
    EXPECT_LT(Vector3::Distance(judge->transform()->position(), frozenAt), 1e-4f) << "it stops dead";
}

INSTANTIATE_TEST_SUITE_P(MatchOver, BotDeathArea, ::testing::Bool());

class BotContact : public BotJudge, public ::testing::WithParamInterface<bool> {};

TEST_P(BotContact, AnyContactRemovesTheBallTwentySecondsLaterWhileTheMatchRuns) {
    const bool matchOver = GetParam();
    Build(true);
    if (matchOver) PlayerHasWon();
    // At z = 30 the ball is clear of both hoops and of Death Area, which ends at 21, so the floor
    // is the first thing it meets.
    BallAutomationBot* judge = Drop(0.0f, 30.0f);  // straight onto the floor
    Ref<GameObject> ballObject = judge->gameObject();
    w.Seconds(20.5f);  // the first contact comes at about 1.15 s
    EXPECT_TRUE(ballObject);
    // Contact at 1.15 s plus 20 s puts the removal at about 21.15 s. The checks at 20.5 s and 22 s
    // lie on either side of it; after the match has ended the ball remains at both.
    w.Seconds(1.5f);
    EXPECT_EQ(bool(ballObject), matchOver);
}

INSTANTIATE_TEST_SUITE_P(MatchOver, BotContact, ::testing::Bool());

}  // namespace
}  // namespace swish
