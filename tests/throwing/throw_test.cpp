// The player's thrower: start, the wait for the first press, the ball's life and scoring.
#include "throwing/throw_court.h"

namespace swish::testing {
namespace {

constexpr int kCourseMask = 320;  // layers 6 and 8

class ThrowStart : public ThrowCourt {};

TEST_F(ThrowStart, RestartsTheWorkingTotalsTellsThePublisherAndPlacesTheHoop) {
    Prefs::SetInt("OldMoney", 40);
    Prefs::SetInt("Money", 55);
    Prefs::SetInt("OldCups", 7);
    Prefs::SetInt("Cups", 9);
    Open(3);
    Frames();

    EXPECT_EQ(Prefs::GetInt("Money"), 40);
    EXPECT_EQ(Prefs::GetInt("Cups"), 7);
    EXPECT_EQ(services.gameStarts, std::vector<int>{3});
    EXPECT_EQ(th().ScoreText->text, "0");
    const Transform* place0 = th().HoopTransforms[0];
    EXPECT_LT(Vector3::Distance(court().hoop->transform()->position(), place0->position()), 1e-5f);
    EXPECT_NEAR(court().hoop->transform()->eulerAngles().y, 180.0f, 1e-3f);
    EXPECT_EQ(th().correctPosition, court().hoop->transform()->Find("CorrectPosition"));
    EXPECT_NEAR(th().correctPositionOrigin.y, kRimHeight + 0.17f, 1e-5f);
    ASSERT_TRUE(th().CopyBall);
    EXPECT_EQ(th().CopyBall->name, "Ball(Clone)");
    EXPECT_EQ(th().CopyBall->transform()->parent(), th().transform());
}

// Missing services are met by silent ones (the test below); services that fail
// are a fault of their own, and the level does not hide it.
TEST_F(ThrowStart, AFailingGameStartNoticeIsNotHidden) {
    services.failGameStart = true;
    Open(2);
    EXPECT_THROW(Frames(), std::runtime_error);
    EXPECT_EQ(services.gameStarts.size(), 1u);
}

TEST_F(ThrowStart, WithoutAServicesHostTheLevelStillStarts) {
    PublisherServices::StopInstalled();
    Open(2);
    Frames();
    EXPECT_TRUE(services.gameStarts.empty());
    EXPECT_TRUE(th().CopyBall);
}

// The throw point moves to the middle only when there is no bot.
TEST_F(ThrowStart, ThrowPointIsCentredWithoutABot) {
    struct Case {
        bool bot;
        float x;
    } cases[] = {{false, 0.0f}, {true, 1.5f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bot ? "with a bot" : "without a bot");
        Open(2);
        th().OpponentController->SetActive(c.bot);
        Frames();
        const Vector3 p = th().transform()->position();
        EXPECT_FLOAT_EQ(p.x, c.x);
        EXPECT_FLOAT_EQ(p.y, kThrowPoint.y);
        EXPECT_FLOAT_EQ(p.z, kThrowPoint.z);
    }
}

// Skin 0 repeats three times each way; a stored skin outside the list shows skin 0.
TEST_F(ThrowStart, BallSkinFromTheStoredUnlock) {
    struct Case {
        int stored;
        int shown;
        float tiling;
    } cases[] = {{0, 0, 3.0f}, {1, 1, 1.0f}, {2, 2, 1.0f}, {3, 0, 3.0f}, {17, 0, 3.0f}, {-1, 0, 3.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE("stored Unlock Ball " + std::to_string(c.stored));
        Prefs::SetInt("Unlock Ball", c.stored);
        Open(2);
        court().skin->mainTextureScale = {5, 5};
        Frames();
        EXPECT_EQ(court().skin->mainTexture, court().skinTextures[size_t(c.shown)]);
        EXPECT_EQ(court().skin->mainTextureScale.x, c.tiling);
        EXPECT_EQ(court().skin->mainTextureScale.y, c.tiling);
        EXPECT_EQ(court().skin->color.r, 1.0f);
        EXPECT_EQ(court().skin->color.g, 1.0f);
        EXPECT_EQ(court().skin->color.b, 1.0f);
        // The clone shares the template's material, so it wears the skin too.
        auto* cloneSkin = th().CopyBall->transform()->Find("BallMeshes")->Find("Base")->gameObject()->GetComponent<MeshRenderer>();
        EXPECT_EQ(cloneSkin->sharedMaterials().front(), court().skin);
        EXPECT_EQ(Prefs::GetInt("Unlock Ball"), c.stored);  // kept until a won level writes it
    }
}

class ThrowWaiting : public ThrowCourt {};

// Which first presses start play, and which hint is shown before it.
TEST_F(ThrowWaiting, FirstPressGateAndHints) {
    struct Case {
        const char* name;
        int scene;
        int loop;
        Controls control;
        bool insideArea;
        bool starts;
        const char* hint;
    } cases[] = {
        {"tutorial, outside the area", 1, 0, Controls::Tap, false, false, "Gestures_UI_TapFirst"},
        {"tutorial, inside the area", 1, 0, Controls::Tap, true, true, "Gestures_UI_TapFirst"},
        {"scene 1 after the loop", 1, 1, Controls::Tap, false, true, "Gestures_UI_Tap"},
        {"another tap scene", 2, 0, Controls::Tap, false, true, "Gestures_UI_Tap"},
        {"slide in scene 1", 1, 0, Controls::Slide, false, true, "Gestures_UI"},
        {"both in scene 1", 1, 0, Controls::Both, false, true, "Gestures_UI"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Prefs::SetInt("Loop", c.loop);
        Open(c.scene);
        th().ControlMethod = c.control;
        th().OpponentController->SetActive(true);
        Frames();
        WaitReady();

        // The press area spans 200 pixels around the hoop's aim point on screen.
        const Vector2 aim = AimPixelOf(court().hoop);
        court().circleLeft->SetPosition(Vector3(aim.x - 100, aim.y, 0));
        court().circleRight->SetPosition(Vector3(aim.x + 100, aim.y, 0));
        for (const char* hint : {"Gestures_UI", "Gestures_UI_TapFirst", "Gestures_UI_Tap"}) {
            GameObject* shown = GameObject::Find(hint);
            EXPECT_EQ(shown != nullptr, std::string(hint) == c.hint) << hint;
        }

        // Idle frames start nothing.
        pointer.Idle(aim, 3);
        Frames(3);
        EXPECT_FALSE(th().TapToPlay);

        const Vector2 press = c.insideArea ? aim : Vector2(aim.x, aim.y + 101);
        PressFrame(press);
        EXPECT_EQ(th().TapToPlay, c.starts);
        EXPECT_EQ(th().OpponentController->GetComponent<ThrowBot>()->TapToPlay, c.starts);
        if (c.starts) {
            for (const char* hint : {"Gestures_UI", "Gestures_UI_TapFirst", "Gestures_UI_Tap"})
                EXPECT_EQ(GameObject::Find(hint), nullptr) << hint;
        } else {
            EXPECT_FALSE(Thrown());
            EXPECT_NE(GameObject::Find(c.hint), nullptr);
        }
        ReleaseFrame(press);
    }
}

TEST_F(ThrowWaiting, TheAcceptingTapThrowsInTheSameFrame) {
    Prefs::SetInt("Loop", 0);
    Open(1);
    th().ControlMethod = Controls::Tap;
    Frames();
    WaitReady();
    const Vector2 aim = AimPixelOf(court().hoop);
    court().circleLeft->SetPosition(Vector3(aim.x - 100, aim.y, 0));
    court().circleRight->SetPosition(Vector3(aim.x + 100, aim.y, 0));
    const Vector3 expected = SolvedVelocity(aim, kCourseMask, false);
    PressFrame(aim);
    EXPECT_TRUE(th().TapToPlay);
    ASSERT_TRUE(Thrown());
    EXPECT_LT(Vector3::Distance(BallVelocity(), expected), 1e-4f);
}

TEST_F(ThrowWaiting, NothingMovesBeforeTheFirstPress) {
    Open(2);
    th().ControlMethod = Controls::Tap;
    Frames();
    th().ChangeHoopPosition = true;  // even a pending move waits for play to start
    const Vector3 before = court().hoop->transform()->position();
    Frames(60);
    EXPECT_EQ(court().hoop->transform()->position(), before);
    EXPECT_FALSE(th().TapToPlay);
    // The first ball has eased in all the same.
    EXPECT_LT(Vector3::Distance(th().CopyBall->transform()->position(), th().transform()->position()), 0.03f);
}

class ThrowBall : public ThrowCourt {};

TEST_F(ThrowBall, NewBallRisesIntoTheThrowPointAndThenIsReady) {
    Open(2);
    th().BallScale = 1.5f;
    Frames();
    const Vector3 home = th().transform()->position();
    GameObject* ball = th().CopyBall;
    EXPECT_TRUE(th().BallAnimate);
    EXPECT_TRUE(th().rb->isKinematic);
    EXPECT_EQ(ball->transform()->localScale(), Vector3(1.5f, 1.5f, 1.5f));

    // Each frame covers 25/60 of the remaining way, from 3 units below.
    float lastDistance = 3.0f;
    int frames = 0;
    while (th().BallAnimate && frames < 60) {
        Frames();
        ++frames;
        const float d = Vector3::Distance(ball->transform()->position(), home);
        EXPECT_LT(d, lastDistance);
        lastDistance = d;
    }
    EXPECT_FALSE(th().BallAnimate);
    EXPECT_FALSE(th().throwLock);
    EXPECT_LT(lastDistance, 0.03f);
    EXPECT_GT(frames, 5);
    EXPECT_LT(frames, 12);
}

TEST_F(ThrowBall, AThrownBallIsReplacedAfterTheRebuildTime) {
    Open(2);
    th().ControlMethod = Controls::Tap;
    th().timeToRebuild = 0.5f;
    Frames();
    WaitReady();
    PressFrame(AimPixelOf(court().hoop));
    ASSERT_TRUE(Thrown());
    Ref<GameObject> first = th().CopyBall;
    ReleaseFrame(AimPixelOf(court().hoop));
    Frames(26);  // 28 frames: just under half a second
    EXPECT_EQ(th().CopyBall.get(), first.get());
    Frames(3);
    ASSERT_NE(th().CopyBall.get(), first.get());
    EXPECT_TRUE(th().rb->isKinematic);
    EXPECT_TRUE(first);  // the thrown ball stays; its judge removes it
    EXPECT_EQ(first->transform()->parent(), th().transform());
    WaitReady();
}

TEST_F(ThrowBall, ARebuildPendingAtTheEndStaysBelowTheThrowPoint) {
    Open(2);
    th().ControlMethod = Controls::Tap;
    Frames();
    WaitReady();
    PressFrame(AimPixelOf(court().hoop));
    ASSERT_TRUE(Thrown());
    th().FinishGame = true;
    Frames(60);
    ASSERT_TRUE(th().CopyBall);
    EXPECT_TRUE(th().BallAnimate);
    EXPECT_TRUE(th().rb->isKinematic);
    EXPECT_LT(Vector3::Distance(th().CopyBall->transform()->position(), th().transform()->position() - Vector3(0, 3, 0)),
              1e-5f);
}

// The slide pull rises by 0.15 with every new ball and falls back after a basket.
TEST_F(ThrowBall, FocusRampsPerBallAndFallsBackAfterABasket) {
    Open(2);
    th().ControlMethod = Controls::Tap;
    th().TargetHorizontalFocus = 0.5f;
    Frames();
    EXPECT_NEAR(th().TargetHorizontalFocus, 0.65f, 1e-6f);
    EXPECT_FLOAT_EQ(th().horizontalfocusOld, 0.5f);
    const float next[] = {0.8f, 0.95f, 1.0f, 1.0f};
    for (float expected : next) {
        WaitReady();
        const Vector2 aim = AimPixelOf(court().hoop);
        PressFrame(aim);
        ASSERT_TRUE(Thrown());
        ReleaseFrame(aim);
        WaitReady();
        EXPECT_NEAR(th().TargetHorizontalFocus, expected, 1e-6f);
    }
    th().AddPoint();
    EXPECT_FLOAT_EQ(th().TargetHorizontalFocus, 0.5f);
    th().InstantiateBall();
    EXPECT_NEAR(th().TargetHorizontalFocus, 0.65f, 1e-6f);
}

class ThrowScoring : public ThrowCourt {};

TEST_F(ThrowScoring, AddPointCountsAndStartsTheHoopMove) {
    Open(2);
    Frames();
    th().AddPoint();
    EXPECT_EQ(th().score, 1);
    EXPECT_EQ(th().combo, 1);
    EXPECT_TRUE(th().ChangeHoopPosition);
    th().AddPoint();
    th().Reset_Combo();
    EXPECT_EQ(th().score, 2);
    EXPECT_EQ(th().combo, 0);
}

// From the third basket in a row a voice line plays, never the same one twice running.
TEST_F(ThrowScoring, VoiceLinesFromTheThirdBasketNeverTwiceInARow) {
    Open(2);
    Frames();
    AudioSource* voice = th().Voice;
    th().AddPoint();
    th().AddPoint();
    EXPECT_FALSE(voice->isPlaying());
    EXPECT_EQ(th().oldClipIndex, -1);

    AudioClipRef last;
    std::vector<int> heard(3, 0);
    for (int i = 0; i < 40; ++i) {
        th().AddPoint();
        ASSERT_TRUE(voice->isPlaying());
        ASSERT_NE(voice->clip, nullptr);
        EXPECT_NE(voice->clip, last) << "basket " << th().score;
        EXPECT_EQ(voice->clip, th().Voices[size_t(th().oldClipIndex)]);
        ++heard[size_t(th().oldClipIndex)];
        last = voice->clip;
        Frames();
    }
    for (int count : heard) EXPECT_GT(count, 0);

    // A miss ends the combo: the next two baskets are quiet again.
    th().Reset_Combo();
    Frames(60);
    th().AddPoint();
    th().AddPoint();
    EXPECT_FALSE(voice->isPlaying());
    th().AddPoint();
    EXPECT_TRUE(voice->isPlaying());
}

TEST_F(ThrowScoring, OneVoiceLinePlaysEveryTimeAndNoneIsSkippedQuietly) {
    Open(2);
    Frames();
    th().Voices.resize(1);
    for (int i = 0; i < 5; ++i) th().AddPoint();
    EXPECT_EQ(th().oldClipIndex, 0);
    EXPECT_TRUE(th().Voice->isPlaying());

    // No voice lines at all: the combo still counts, nothing plays.
    Open(2);
    Frames();
    th().Voices.clear();
    for (int i = 0; i < 5; ++i) th().AddPoint();
    EXPECT_EQ(th().combo, 5);
    EXPECT_FALSE(th().Voice->isPlaying());
}

TEST_F(ThrowScoring, TheCourseCompleteBasketMovesTheArrowUnderTheFinalHoop) {
    Open(2);
    Frames();
    Transform* arrow = court().arrow->transform();
    const Vector3 localPos = arrow->localPosition();
    const Vector3 localEuler = arrow->localEulerAngles();
    EXPECT_EQ(th().arrowLocalPos, localPos);

    th().AddPoint();
    th().AddPoint();
    EXPECT_EQ(arrow->parent(), court().hoop->transform());
    th().AddPoint();  // score 3 = the course's count
    EXPECT_EQ(arrow->parent(), court().finalHoop->transform());
    auto* line = arrow->Find("Line002")->gameObject()->GetComponent<MeshRenderer>();
    EXPECT_EQ(line->sharedMaterial(), court().arrowFinalMaterial);
    EXPECT_LT(Vector3::Distance(arrow->localPosition(), localPos), 1e-5f);
    const Vector3 e = arrow->localEulerAngles();
    EXPECT_NEAR(e.x, localEuler.x, 1e-3f);
    EXPECT_NEAR(e.y, localEuler.y, 1e-3f);
    EXPECT_NEAR(e.z, localEuler.z, 1e-3f);
    // It stands over the final hoop as it stood over the course hoop.
    EXPECT_LT(Vector3::Distance(arrow->position(), court().finalHoop->transform()->TransformPoint(localPos)), 1e-4f);

    // Later baskets leave it there.
    th().AddPoint();
    EXPECT_EQ(arrow->parent(), court().finalHoop->transform());
}

TEST_F(ThrowScoring, ConfettiPlaysOnceWhenThePlayerWins) {
    Open(2);
    Frames();
    EXPECT_FALSE(th().Confetti->isPlaying());
    th().isWin = true;
    th().FinishGame = true;
    Frames();
    EXPECT_TRUE(th().Confetti->isPlaying());
    EXPECT_FALSE(th().playConfetti);
    Frames(60);
    EXPECT_FALSE(th().Confetti->isPlaying());  // played once, not restarted
}

}  // namespace
}  // namespace swish::testing
