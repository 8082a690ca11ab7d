// Tap and slide aiming: which presses throw, where to, and on which arc.
#include <limits>

#include "throwing/hoop_velocity.h"
#include "throwing/throw_court.h"

namespace swish::testing {
namespace {

constexpr int kCourseMask = 320;     // layers 6 and 8
constexpr int kFinalMask = 384;      // layers 7 and 8
constexpr int kFinalOnlyMask = 128;  // layer 7

class Aiming : public ThrowCourt {
protected:
    // Opens level 2 with this control and waits for the first ball; play has started.
    void Ready(Controls control) {
        Open(2);
        th().ControlMethod = control;
        Frames();
        th().TapToPlay = true;
        WaitReady();
    }
    // Where a slide that ends at `end` starts when it runs the way from the ball
    // to a point a little right of the course hoop's aim point (straight up
    // the screen would have no crossing with the helper line).
    Vector2 SlideStart(Vector2 end, float length = 120.0f) {
        const Vector2 ball = ScreenOf(th().CopyBall->transform()->position());
        const Vector2 aim = AimPixelOf(court().hoop);
        const Vector2 way = Vector2(aim.x + 6 - ball.x, aim.y - ball.y).normalized();
        return {end.x - way.x * length, end.y - way.y * length};
    }
    GameObject* HoopNamed(const std::string& name) {
        if (name == "Hoop Player") return court().hoop;
        if (name == "Hoop Bot") return court().botHoop;
        return court().finalHoop;
    }
};

TEST_F(Aiming, ATapThrowsWithTheSolvedVelocityAndTheBallReachesTheTarget) {
    Ready(Controls::Tap);
    const Vector2 aim = AimPixelOf(court().hoop);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Camera::main()->ScreenPointToRay(Vector3(aim.x, aim.y, 0)), hit, Physics::kInfinity,
                                 kCourseMask));
    const Vector3 target = hit.point + 0.2f * hit.normal;
    EXPECT_NEAR(target.y, kRimHeight + 0.05f + 0.2f, 1e-4f);  // 0.2 over the click box's top face
    const Vector3 expected = SolvedVelocity(aim, kCourseMask, false);

    PressFrame(aim);
    ASSERT_TRUE(Thrown());
    EXPECT_LT(Vector3::Distance(BallVelocity(), expected), 1e-4f);
    EXPECT_TRUE(th().throwLock);

    // The ball flies under the world's physics through the target, spinning.
    Rigidbody* body = th().rb;
    float closest = 1e9f;
    for (int i = 0; i < 120; ++i) {
        Frames();
        closest = std::min(closest, Vector3::Distance(body->transform()->position(), target));
    }
    EXPECT_LT(closest, 0.15f);
    EXPECT_GT(body->angularVelocity().magnitude(), 0.0f);
}

// What a tap hits in each phase, and on which arc it throws.
TEST_F(Aiming, TapTargetsByPhase) {
    enum Arc { None, High, Fast };
    struct Case {
        const char* hoop;
        bool finalPhase;
        bool clickBotWhenFinal;
        Arc arc;
        int mask;
    } cases[] = {
        {"Hoop Player", false, true, High, kCourseMask},
        {"Hoop Bot", false, true, Fast, kCourseMask},
        {"Hoop Final", false, true, None, kCourseMask},
        {"Hoop Final", true, true, High, kFinalMask},
        {"Hoop Bot", true, true, Fast, kFinalMask},
        {"Hoop Player", true, true, None, kFinalMask},
        {"Hoop Final", true, false, High, kFinalOnlyMask},
        {"Hoop Bot", true, false, None, kFinalOnlyMask},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.hoop) + (c.finalPhase ? " in the final phase" : " on the course") +
                     (c.clickBotWhenFinal ? "" : ", bot hoop off"));
        Ready(Controls::Tap);
        th().isClickBotHoopWhenFinal = c.clickBotWhenFinal;
        if (c.finalPhase) th().score = int(th().HoopTransforms.size());
        const Vector2 at = AimPixelOf(HoopNamed(c.hoop));
        const Vector3 expected = c.arc == None ? Vector3::zero() : SolvedVelocity(at, c.mask, c.arc == Fast);
        PressFrame(at);
        if (c.arc == None) {
            EXPECT_FALSE(Thrown());
            EXPECT_FALSE(th().throwLock);
        } else {
            ASSERT_TRUE(Thrown());
            EXPECT_LT(Vector3::Distance(BallVelocity(), expected), 1e-4f);
        }
    }
}

TEST_F(Aiming, APressOffEveryHoopThrowsNothing) {
    Ready(Controls::Tap);
    PressFrame({20, 900});  // sky
    EXPECT_FALSE(Thrown());
    ReleaseFrame({20, 900});
    WaitReady();
}

// After three baskets in a row every throw at the player's or the final hoop burns.
TEST_F(Aiming, FireTrailFromTheThirdBasketOnOwnHoopsOnly) {
    struct Case {
        int combo;
        const char* hoop;
        bool finalPhase;
        bool trail;
    } cases[] = {
        {2, "Hoop Player", false, false},
        {3, "Hoop Player", false, true},
        {5, "Hoop Player", false, true},
        {3, "Hoop Bot", false, false},
        {4, "Hoop Final", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.hoop) + " with combo " + std::to_string(c.combo));
        Ready(Controls::Tap);
        th().combo = c.combo;
        if (c.finalPhase) th().score = int(th().HoopTransforms.size());
        auto* judge = th().CopyBall->GetComponent<BallAutomation>();
        auto* sounds = th().CopyBall->GetComponent<HoopAudio>();
        PressFrame(AimPixelOf(HoopNamed(c.hoop)));
        ASSERT_TRUE(Thrown());
        EXPECT_EQ(judge->ps->isPlaying(), c.trail);
        EXPECT_EQ(sounds->Fireball->isPlaying(), c.trail);
    }
}

// A slide must be longer than a tenth of the screen width (54 pixels here).
TEST_F(Aiming, SlideOrShortPressByLength) {
    enum Result { Nothing, TapAtRelease, SlideThrow };
    struct Case {
        const char* name;
        Controls control;
        float length;     // pixels
        bool towardsAim;  // along the way from the ball to the aim point, else straight up
        Result result;
    } cases[] = {
        {"slide, exactly a tenth", Controls::Slide, 54, false, Nothing},
        {"slide, longer", Controls::Slide, 56, true, SlideThrow},
        {"both, exactly a tenth", Controls::Both, 54, false, TapAtRelease},
        {"both, a still press", Controls::Both, 0, false, TapAtRelease},
        {"both, longer", Controls::Both, 56, true, SlideThrow},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Ready(c.control);
        ASSERT_EQ(Screen::width(), 540);
        // Release on the hoop beside its aim point, so that a tap and a slide differ.
        const Vector2 aim = AimPixelOf(court().hoop);
        const Vector2 release{aim.x + 12, aim.y};
        Vector2 from{release.x, release.y - c.length};
        if (c.towardsAim) from = SlideStart(release, c.length);
        const Vector3 tapVelocity = SolvedVelocity(release, kCourseMask, false);
        const Vector3 aimVelocity = SolvedVelocity(aim, kCourseMask, false);
        ASSERT_GT(Vector3::Distance(tapVelocity, aimVelocity), 0.05f);

        Slide(from, release);
        switch (c.result) {
            case Nothing:
                EXPECT_FALSE(Thrown());
                break;
            case TapAtRelease:
                ASSERT_TRUE(Thrown());
                EXPECT_LT(Vector3::Distance(BallVelocity(), tapVelocity), 1e-4f);
                break;
            case SlideThrow:
                ASSERT_TRUE(Thrown());
                // Within the helper radius with full focus: thrown through the aim point.
                EXPECT_LT(Vector3::Distance(BallVelocity(), aimVelocity), 0.02f);
                break;
        }
    }
}

TEST_F(Aiming, APressReleasedInTheNextFrameIsMeasuredAgainstTheLastSlide) {
    Ready(Controls::Both);
    // No slide yet this level: the latest point is still (0, 0), so this press is long.
    const Vector2 aim = AimPixelOf(court().hoop);
    PressFrame(aim);
    ReleaseFrame(aim);
    EXPECT_EQ(th().currentMousePos, Vector3::zero());
    EXPECT_FALSE(Thrown());  // a "slide" towards the screen's corner that ends off the hoops' line
}

// The slide picks its hoop by where it ends; its direction alone does not count.
TEST_F(Aiming, ASlideEndingOffEveryHoopThrowsNothing) {
    Ready(Controls::Slide);
    const Vector2 ball = ScreenOf(th().CopyBall->transform()->position());
    const Vector2 aim = AimPixelOf(court().hoop);
    // From the ball's screen point towards the hoop, but stopping well short of it.
    const Vector2 to{ball.x + (aim.x - ball.x) * 0.5f, ball.y + (aim.y - ball.y) * 0.5f};
    Slide(ball, to);
    EXPECT_FALSE(Thrown());
    // The waiting ball shakes to say so, and comes to rest at the throw point, still ready.
    const Vector3 home = th().transform()->position();
    float widest = 0.0f;
    for (int i = 0; i < 40; ++i) {
        widest = std::max(widest, std::fabs(th().CopyBall->transform()->position().x - home.x));
        Frames();
    }
    EXPECT_GT(widest, 0.05f);
    EXPECT_EQ(th().CopyBall->transform()->position(), home);
    EXPECT_FALSE(th().throwLock);

    // Ending on a click collider that belongs to no hoop (its tag is not a hoop's) does nothing either.
    GameObject* stray = GameObject::Create("ClickTrigger", court().hoop->transform());
    stray->transform()->SetPosition(Vector3(0, 1.5f, 6));
    auto* box = stray->AddComponent<BoxCollider>();
    box->size = {3, 3, 0.2f};
    box->isTrigger = true;
    stray->SetLayer(6);
    Frames();
    const Vector2 onStray = ScreenOf(Vector3(0, 1.5f, 6));
    Slide({onStray.x - 40, onStray.y - 80}, onStray);
    EXPECT_FALSE(Thrown());
}

// Full focus gives every slide near the aim point the same throw; none throws
// through its own hit; beyond the helper radius the hit of the crossing point is the target.
TEST_F(Aiming, FocusPullsSlidesOntoTheAimPoint) {
    enum Expect { AimPoint, OwnHit };
    struct Case {
        const char* name;
        float focus;
        float helperLength;
        float sidePixels;  // where on the helper line the slide points, from the aim point
        Expect expect;
    } cases[] = {
        {"full focus, just beside the aim point", 1.0f, 1.2f, 3, AimPoint},
        {"full focus, to the left", 1.0f, 1.2f, -8, AimPoint},
        {"full focus, to the right", 1.0f, 1.2f, 10, AimPoint},
        {"no focus, to the left", 0.0f, 1.2f, -8, OwnHit},
        {"no focus, to the right", 0.0f, 1.2f, 10, OwnHit},
        {"no focus, just beside", 0.0f, 1.2f, 3, OwnHit},
        {"beyond a small radius", 1.0f, 0.1f, 12, OwnHit},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Ready(Controls::Slide);
        th().TargetHorizontalFocus = c.focus;
        th().HorizontalHelperLength = c.helperLength;
        const Vector2 ball = ScreenOf(th().CopyBall->transform()->position());
        const Vector2 aim = AimPixelOf(court().hoop);
        const Vector2 pointAt{aim.x + c.sidePixels, aim.y};
        // Made anywhere on screen; it ends on the hoop and runs the way from the ball to pointAt.
        const Vector2 dir{pointAt.x - ball.x, pointAt.y - ball.y};
        const Vector2 end{aim.x + 5, aim.y + 2};
        const Vector2 start{end.x - dir.x * 0.4f, end.y - dir.y * 0.4f};
        const Vector3 aimVelocity = SolvedVelocity(aim, kCourseMask, false);

        Slide(start, end);
        ASSERT_TRUE(Thrown());
        // The slide was laid out from the ball.
        EXPECT_LT(Vector3::Distance(th().firstMousePos, Camera::main()->WorldToScreenPoint(th().CopyBall->transform()->position())), 1e-3f);
        const float offAim = Vector3::Distance(th().targetPos, AimPointOf(court().hoop));
        if (c.expect == AimPoint) {
            EXPECT_LT(offAim, c.helperLength);
            EXPECT_LT(Vector3::Distance(BallVelocity(), aimVelocity), 0.05f);
        } else {
            if (std::fabs(c.sidePixels) >= 8) {
                EXPECT_GT(Vector3::Distance(BallVelocity(), aimVelocity), 0.05f);
            }
            // Thrown through the screen point of the aiming hit itself.
            EXPECT_LT(Vector3::Distance(th().focusPos, th().targetPos), 0.01f);
            const Vector3 own = ThrowingVelocityToReachTheTarget::CalculateVelocity(
                th().CopyBall->transform()->position(), th().targetPos + Vector3(0, 0.2f, 0), Vector3::zero(), false);
            EXPECT_LT(Vector3::Distance(BallVelocity(), own), 0.05f);
        }
    }
}

TEST_F(Aiming, ANonFiniteClickPointDoesNothing) {
    Ready(Controls::Slide);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const Vector2 aim = AimPixelOf(court().hoop);
    th().targetPos = Vector3(1, 2, 3);
    for (Vector3 p : {Vector3(nan, aim.y, 0), Vector3(aim.x, inf, 0), Vector3(-inf, aim.y, 0)}) {
        th().MouseDown_Slider(p, false);
        EXPECT_EQ(th().targetPos, Vector3(1, 2, 3));
        th().MouseDown_Slider(p, true);
        EXPECT_FALSE(Thrown());
    }
}

// The slide's line, laid out from the ball, crosses the hoop's helper line;
// the aiming hit is the hoop under that crossing. A slide straight up the
// screen crosses like any other; a slanted one crosses where the slope form
// of the two lines says.
TEST_F(Aiming, ASlideCrossesTheHelperLineInEveryDirectionStraightUpIncluded) {
    struct Case {
        const char* name;
        float dx;  // pixels sideways per 100 up
    } cases[] = {{"straight up", 0.0f}, {"a hair right", 0.5f}, {"left", -7.0f}, {"right", 9.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Ready(Controls::Slide);
        th().HorizontalHelperLength = 0.0f;  // thrown at the crossing's own hit, not pulled
        const Camera* camera = Camera::main();
        const Vector3 H = camera->WorldToScreenPoint(court().hoop->transform()->Find("HelperPosition")->position());
        const Vector3 C = camera->WorldToScreenPoint(court().hoop->transform()->Find("CorrectPosition")->position());
        const Vector3 B = camera->WorldToScreenPoint(th().CopyBall->transform()->position());
        const Vector2 aim = AimPixelOf(court().hoop);
        th().targetPos = Vector3::zero();

        Slide({aim.x - c.dx * 1.5f, aim.y - 150.0f}, aim);
        ASSERT_TRUE(Thrown());
        // Where the two lines cross on screen, from the ball's screen point.
        float X = B.x;
        if (c.dx != 0.0f) {
            const double m1 = (double(C.y) - H.y) / (double(C.x) - H.x), m2 = 100.0 / c.dx;
            X = float((double(B.y) - H.y + m1 * H.x - m2 * B.x) / (m1 - m2));
        }
        const float Y = H.y + (C.y - H.y) / (C.x - H.x) * (X - H.x);
        const Vector3 hit = camera->WorldToScreenPoint(th().targetPos);
        EXPECT_NEAR(hit.x, X, 0.5f);
        EXPECT_NEAR(hit.y, Y, 0.5f);
    }
}

// While a ball is in flight or coming back, no press throws and no second ball is ordered.
TEST_F(Aiming, ThrowLockRefusesPresses) {
    struct Case {
        const char* name;
        Controls control;
        bool slide;
    } cases[] = {{"tap", Controls::Tap, false}, {"both, short press", Controls::Both, false},
                 {"slide", Controls::Slide, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Ready(c.control);
        const Vector2 aim = AimPixelOf(court().hoop);
        const Vector2 from = c.slide ? SlideStart(aim) : aim;
        Slide(from, aim);
        ASSERT_TRUE(Thrown());
        Ref<GameObject> first = th().CopyBall;
        const Vector3 v = BallVelocity();

        Slide(from, aim);  // refused: the first ball is in flight
        EXPECT_EQ(th().CopyBall.get(), first.get());
        const Vector3 flying = first->GetComponent<Rigidbody>()->velocity();
        EXPECT_NEAR(flying.x, v.x, 1e-4f);  // not thrown again: only gravity acted on it
        EXPECT_NEAR(flying.z, v.z, 1e-4f);

        for (int i = 0; i < 120 && th().CopyBall.get() == first.get(); ++i) Frames();
        ASSERT_NE(th().CopyBall.get(), first.get());
        ASSERT_TRUE(th().BallAnimate);
        Slide(from, aim);  // refused: the new ball is still coming up
        EXPECT_TRUE(th().rb->isKinematic);
        const int balls = th().transform()->childCount();
        Frames(60);
        EXPECT_EQ(th().transform()->childCount(), balls);  // no second rebuild was ordered
        EXPECT_FALSE(th().throwLock);
    }
}

TEST_F(Aiming, OnlyTheSlideLeadsAMovingHoop) {
    struct Case {
        const char* name;
        Controls control;
        bool slide;
    } cases[] = {{"tap", Controls::Tap, false}, {"slide", Controls::Slide, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Ready(c.control);
        auto* tracker = court().hoop->AddComponent<HoopVelocity>();
        // The hoop drifts sideways at 1.5 units per second, moved by hand before every frame.
        auto step = [&] {
            court().hoop->transform()->SetPosition(court().hoop->transform()->position() + Vector3(1.5f * kFrame, 0, 0));
            Frames();
        };
        for (int i = 0; i < 10; ++i) step();
        EXPECT_EQ(tracker->th, &th());
        // Measured per physics step of 0.02 s, which spans one or two frames of 1/60 s.
        EXPECT_GT(tracker->velocity.x, 1.2f);
        EXPECT_LT(tracker->velocity.x, 2.6f);

        const Vector2 aim = AimPixelOf(court().hoop);
        if (c.slide) {
            pointer.Press(SlideStart(aim));
            step();
            pointer.MoveTo(aim);
            step();
            pointer.Release(aim);
        } else {
            pointer.Press(aim);
        }
        step();
        ASSERT_TRUE(Thrown());
        // A slide is thrown through the aim point's screen position; a tap where it pressed.
        const Vector2 through = c.slide ? AimPixelOf(court().hoop) : aim;
        const Vector3 still = SolvedVelocity(through, kCourseMask, false);
        const Vector3 led = SolvedVelocity(through, kCourseMask, false, tracker->velocity);
        ASSERT_GT(Vector3::Distance(still, led), 0.1f);
        EXPECT_LT(Vector3::Distance(BallVelocity(), c.slide ? led : still), c.slide ? 0.02f : 1e-4f);
    }
}

// The aim point follows the course hoop's side position, turn and distance.
TEST_F(Aiming, AimPointFollowsTheCourseHoop) {
    struct Case {
        const char* name;
        Vector3 offset;  // from the throw point
        float yaw;
        float x;   // the aim point's local x
        float dy;  // its height over the starting one
    } cases[] = {
        {"in front, at the throw point", {0, 0, 0}, 180, 0.0f, 0.12f},
        {"in front, 7.5 away", {0, 0, 7.5f}, 180, 0.0f, 0.035f},
        {"in front, 15 away", {0, 0, 15}, 180, 0.0f, -0.05f},
        {"in front, far away", {0, 0, 40}, 180, 0.0f, -0.05f},
        {"30 to the right, far away", {30, 0, 40}, 180, 0.8f, 1.15f},
        {"15 to the left, far away", {-15, 0, 40}, 180, -0.4f, 0.55f},
        {"turned to 90", {0, 0, 40}, 90, 0.4f, 0.55f},
        {"turned to 270", {0, 0, 40}, 270, -0.4f, 0.55f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Open(2);
        Frames();
        const Vector3 origin = th().correctPositionOrigin;
        Transform* hoop = court().hoop->transform();
        hoop->SetPosition(th().transform()->position() + c.offset);
        hoop->SetEulerAngles({0, c.yaw, 0});
        th().Calculate_CorrectPosition();
        const Vector3 local = hoop->Find("CorrectPosition")->localPosition();
        EXPECT_NEAR(local.x, c.x, 1e-4f);
        EXPECT_NEAR(local.y, origin.y + c.dy, 1e-4f);
        EXPECT_FLOAT_EQ(local.z, origin.z);
    }
}

TEST_F(Aiming, AnyMovingTrackedHoopReplacesTheCourseHoopsAimPoint) {
    Open(2);
    Frames();
    court().botHoop->AddComponent<HoopVelocity>();
    Transform* aim = court().hoop->transform()->Find("CorrectPosition");
    // The course hoop is carried 15 units to the side by hand; it tracks nothing itself.
    court().hoop->transform()->SetPosition(court().hoop->transform()->position() + Vector3(15, 0, 0));
    Frames(5);
    EXPECT_FLOAT_EQ(aim->localPosition().x, 0.0f);  // nothing moved that is tracked
    court().botHoop->transform()->SetPosition(court().botHoop->transform()->position() + Vector3(0.5f, 0, 0));
    Frames(5);
    EXPECT_NEAR(aim->localPosition().x, 0.8f * 15.0f / 30.0f, 1e-4f);
}

// The course hoop is removed once it has risen away; a tracked hoop that keeps
// moving must not reach for it.
TEST_F(Aiming, ARemovedCourseHoopIsLeftAlone) {
    Open(2);
    Frames();
    court().botHoop->AddComponent<HoopVelocity>();
    Ref<GameObject> hoop = court().hoop;
    Destroy(court().hoop);
    Frames();
    ASSERT_FALSE(hoop);
    for (int i = 0; i < 10; ++i) {
        court().botHoop->transform()->SetPosition(court().botHoop->transform()->position() + Vector3(0.1f, 0, 0));
        Frames();
    }
    th().AddPoint();
    Frames(5);
    EXPECT_EQ(th().score, 1);
}

}  // namespace
}  // namespace swish::testing
