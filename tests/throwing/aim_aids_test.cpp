// The aim aids: the helper line and markers, the tuning panel, the trajectory
// preview and the drag-and-shoot ball, in real scenes with real physics.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "platform/input/input.h"
#include "support/engine/scripted_pointer.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "platform/render/camera.h"
#include "platform/render/line_renderer.h"
#include "platform/scene/engine.h"
#include "platform/scene/game_object.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "scenes/art/art_library.h"
#include "scenes/hoop_prefab.h"
#include "throwing/drag_and_shoot.h"
#include "throwing/helper_viewer.h"
#include "throwing/test_panel.h"
#include "throwing/throw.h"
#include "throwing/trajectory.h"

namespace swish {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

class AimAids : public ::testing::Test {
protected:
    void SetUp() override {
        Input::Reset();
        Screen::SetSize(540, 960);
        engine.sampleInput = [this] { pointer.Sample(); };
        engine.scenes().OpenNow("aim aids", nullptr);
    }
    void TearDown() override {
        Physics::SetGravity({0.0f, -9.81f, 0.0f});
        Input::Reset();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Frame(kFrame);
    }
    // The player's thrower, present but switched off: the aids only read and
    // write its public fields.
    Throw* Thrower() {
        auto* th = GameObject::Create("BallControllerForPlayer")->AddComponent<Throw>();
        th->enabled = false;
        return th;
    }
    static Slider* MakeSlider(const char* name, Transform* parent, float min, float max) {
        auto* slider = GameObject::Create<RectTransform>(name, parent)->AddComponent<Slider>();
        slider->minValue = min;
        slider->maxValue = max;
        return slider;
    }
    static Text* Label(const char* name, Transform* parent) {
        return GameObject::Create<RectTransform>(name, parent)->AddComponent<Text>();
    }

    ScriptedPointer pointer;
    Engine engine;
};

// ----- Helper line and markers -------------------------------------------------

TEST_F(AimAids, TheHelperLineSpansTheCaptureZoneAcrossTheAimPointAndTheMarkersFollowTheAim) {
    Throw* th = Thrower();
    th->HorizontalHelperLength = 1.5f;
    GameObject* hoop = BuildHoop(PlayerHoopStyle());
    hoop->transform()->SetPosition({2, 0, 9});
    hoop->transform()->SetEulerAngles({0, 90, 0});  // its right axis now points along world −z
    auto* viewer = hoop->AddComponent<HelperViewer>();
    auto* line = GameObject::Create("Helper Line")->AddComponent<LineRenderer>();
    viewer->lr = line;
    viewer->target = GameObject::Create("Target Marker")->transform();
    viewer->focus = GameObject::Create("Focus Marker")->transform();
    th->targetPos = {1, 5, 8};
    th->focusPos = {1.2f, 5.1f, 8.3f};
    Frames(2);

    const Vector3 p = hoop->transform()->Find("CorrectPosition")->position();
    ASSERT_EQ(line->positionCount(), 2);
    EXPECT_LT(Vector3::Distance(line->positions[0], p + Vector3(0, 0, -1.5f)), 1e-4f);
    EXPECT_LT(Vector3::Distance(line->positions[1], p + Vector3(0, 0, 1.5f)), 1e-4f);
    EXPECT_EQ(viewer->target->position(), th->targetPos);
    EXPECT_EQ(viewer->focus->position(), th->focusPos);

    // Refreshed every physics step: a longer zone, a new aim.
    th->HorizontalHelperLength = 0.5f;
    th->focusPos = {0, 4, 7};
    Frames(2);
    EXPECT_LT(Vector3::Distance(line->positions[0], p + Vector3(0, 0, -0.5f)), 1e-4f);
    EXPECT_EQ(viewer->focus->position(), Vector3(0, 4, 7));
}

// ----- Tuning panel ------------------------------------------------------------

class TuningPanel : public AimAids {
protected:
    void Build(float length, float focus, float feed) {
        th = Thrower();
        th->HorizontalHelperLength = length;
        th->TargetHorizontalFocus = focus;
        th->feedbackSize = feed;
        GameObject* canvas = GameObject::Create<RectTransform>("Canvas");
        GameObject* box = GameObject::Create<RectTransform>("TestPanel", canvas->transform());
        Transform* t = box->transform();
        panel = GameObject::Create("Panel Host")->AddComponent<TestPanel>();
        panel->panel = box;
        panel->length = MakeSlider("Length", t, 0, 3);
        panel->focus = MakeSlider("Focus", t, 0, 1);
        panel->feed = MakeSlider("Feed", t, 0.3f, 3);
        panel->tLength = Label("Length Value", t);
        panel->tFocus = Label("Focus Value", t);
        panel->tFeed = Label("Feed Value", t);
        // What the scene binds: each slider's change to its operation.
        Ref<TestPanel> p = panel;
        panel->length->onValueChanged.AddListener([p](float) { if (p) p->Length(); });
        panel->focus->onValueChanged.AddListener([p](float) { if (p) p->Focus(); });
        panel->feed->onValueChanged.AddListener([p](float) { if (p) p->Feed(); });
        Frames(2);
    }
    Throw* th = nullptr;
    TestPanel* panel = nullptr;
};

TEST_F(TuningPanel, TheSlidersStartFromTheThrowersValuesAndWriteThemBackInRange) {
    Build(4.0f, 0.35f, 1.2f);  // a length past the slider's range
    EXPECT_FLOAT_EQ(panel->length->value(), 3.0f);
    EXPECT_FLOAT_EQ(th->HorizontalHelperLength, 3.0f);  // written back as the slider holds it
    EXPECT_FLOAT_EQ(panel->focus->value(), 0.35f);
    EXPECT_FLOAT_EQ(th->horizontalfocusOld, 0.35f);
    EXPECT_FLOAT_EQ(panel->feed->value(), 1.2f);
    EXPECT_EQ(panel->tLength->text, "3.00");
    EXPECT_EQ(panel->tFocus->text, "0.35");
    EXPECT_EQ(panel->tFeed->text, "1.20");
}

TEST_F(TuningPanel, EachSliderDrivesItsValueAndTheFocusAlsoItsFloor) {
    Build(1.2f, 1.0f, 2.0f);
    panel->focus->SetValue(0.4f);
    EXPECT_FLOAT_EQ(th->TargetHorizontalFocus, 0.4f);
    EXPECT_FLOAT_EQ(th->horizontalfocusOld, 0.4f);
    panel->length->SetValue(2.25f);
    EXPECT_FLOAT_EQ(th->HorizontalHelperLength, 2.25f);
    panel->feed->SetValue(0.1f);  // below its range
    EXPECT_FLOAT_EQ(th->feedbackSize, 0.3f);
    EXPECT_FLOAT_EQ(th->TargetHorizontalFocus, 0.4f);  // untouched by the others

    // The labels follow the thrower every physics step, whoever changed it.
    th->TargetHorizontalFocus = 0.555f;
    Frames(2);
    EXPECT_EQ(panel->tLength->text, "2.25");
    EXPECT_EQ(panel->tFocus->text, "0.56");
    EXPECT_EQ(panel->tFeed->text, "0.30");

    panel->ButtonEvent();
    EXPECT_FALSE(panel->panel->activeSelf());
    panel->ButtonEvent();
    EXPECT_TRUE(panel->panel->activeSelf());
}

// ----- Trajectory ----------------------------------------------------------------

TEST_F(AimAids, TheTrajectoryDrawsNPointsOfTheFreeFlightFromTheStart) {
    Physics::SetGravity({0, -10, 0});
    GameObject* ball = GameObject::Create("Ball");
    auto* body = ball->AddComponent<Rigidbody>();
    body->mass = 0.5f;
    body->isKinematic = true;
    auto* trajectory = GameObject::Create("Trajectory")->AddComponent<Trajectory>();
    trajectory->lineRenderer = trajectory->gameObject()->AddComponent<LineRenderer>();
    Frames(1);
    const Vector3 S{1, 2, 3};
    // A force that gives v = (1, 5, 0) in one 0.02 s step: F = v · m / Δt.
    const Vector3 F = Vector3(1, 5, 0) * (0.5f / 0.02f);

    struct Case {
        int N;
        std::vector<Vector3> points;  // empty: check only the count and the first
    };
    for (const Case& c : {Case{2, {S, S + Vector3(0.5f, 1.25f, 0)}}, Case{20, {}}, Case{0, {}}, Case{-3, {}}}) {
        SCOPED_TRACE(c.N);
        trajectory->lineSegments = c.N;
        trajectory->UpdateTrajectory(F, *body, S);
        const size_t want = size_t(std::max(c.N, 0));
        ASSERT_EQ(trajectory->linePoints.size(), want);
        EXPECT_EQ(trajectory->lineRenderer->positions, trajectory->linePoints);
        if (want > 0) {
            EXPECT_LT(Vector3::Distance(trajectory->linePoints[0], S), 1e-6f);
        }
        for (size_t i = 0; i < c.points.size(); ++i)
            EXPECT_LT(Vector3::Distance(trajectory->linePoints[i], c.points[i]), 1e-5f) << "point " << i;
    }
    // With N = 20 the last point is one segment short of falling back to launch height (T = 1 s).
    trajectory->lineSegments = 20;
    trajectory->UpdateTrajectory(F, *body, S);
    const float tLast = 19.0f / 20.0f;
    EXPECT_NEAR(trajectory->linePoints.back().y, S.y + 5 * tLast - 5 * tLast * tLast, 1e-4f);

    trajectory->HideLine();
    EXPECT_EQ(trajectory->lineRenderer->positionCount(), 0);
}

TEST_F(AimAids, TheLatestTrajectoryIsTheOneReachedThroughInstance) {
    auto* first = GameObject::Create("First")->AddComponent<Trajectory>();
    Frames(1);
    EXPECT_EQ(Trajectory::Instance, first);
    auto* second = GameObject::Create("Second")->AddComponent<Trajectory>();
    Frames(1);
    EXPECT_EQ(Trajectory::Instance, second);
}

// ----- Drag and shoot --------------------------------------------------------------

// The ball's position and velocity as each physics step begins.
class StepLog : public Behaviour {
public:
    Ref<Rigidbody> body;
    std::vector<Vector3> positions, velocities;
    void VisitRefs(RefVisitor& v) override { v(body); }

protected:
    void FixedUpdate() override {
        positions.push_back(body->transform()->position());
        velocities.push_back(body->velocity());
    }
};

class DragShot : public AimAids {
protected:
    void SetUp() override {
        AimAids::SetUp();
        GameObject* camera = GameObject::Create("Main Camera");
        camera->tag = Camera::kMainCameraTag;
        camera->transform()->SetPosition({0, 1, -10});
        cam = camera->AddComponent<Camera>();
        GameObject* ball = GameObject::Create("Ball");
        ball->transform()->SetPosition(kStart);
        body = ball->AddComponent<Rigidbody>();
        body->mass = 0.6f;
        body->isKinematic = true;
        ball->AddComponent<SphereCollider>()->radius = 0.3f;
        shooter = ball->AddComponent<DragAndShoot>();
        trajectory = GameObject::Create("Trajectory")->AddComponent<Trajectory>();
        trajectory->lineRenderer = trajectory->gameObject()->AddComponent<LineRenderer>();
        Frames(1);
        const Vector3 s = cam->WorldToScreenPoint(kStart);
        onBall = {s.x, s.y};
    }
    // Where the push F sends the ball after tau seconds of free flight.
    Vector3 Flight(Vector3 F, float tau) const {
        const Vector3 v = F / body->mass * 0.02f;
        return kStart + v * tau + Physics::gravity() * (0.5f * tau * tau);
    }
    static constexpr Vector3 kStart{0, 1, 0};
    Camera* cam = nullptr;
    Rigidbody* body = nullptr;
    DragAndShoot* shooter = nullptr;
    Trajectory* trajectory = nullptr;
    Vector2 onBall;
};

TEST_F(DragShot, ADragPreviewsThePushAndTheReleaseAppliesExactlyIt) {
    pointer.Press(onBall);
    pointer.MoveTo(onBall + Vector2(50, 25));
    pointer.MoveTo(onBall + Vector2(100, 50));
    Frames(3);
    // 100 pixels right, 50 up, M = 2: the push (200, 100, 100).
    const Vector3 F{200, 100, 100};
    EXPECT_EQ(shooter->ForceFor({100, 50, 0}), F);
    ASSERT_EQ(trajectory->linePoints.size(), 20u);
    const Vector3 v = F / body->mass * 0.02f;
    const float T = 2.0f * v.y / -Physics::gravity().y;  // time back to launch height
    for (size_t i = 0; i < 20; ++i)
        EXPECT_LT(Vector3::Distance(trajectory->linePoints[i], Flight(F, T * float(i) / 20.0f)), 1e-4f) << i;
    EXPECT_FALSE(shooter->isShoot);
    EXPECT_TRUE(body->isKinematic);

    // Release: the line goes, the ball takes the push for one step and flies the drawn path.
    pointer.Release(onBall + Vector2(100, 50));
    Frames(1);
    EXPECT_EQ(trajectory->lineRenderer->positionCount(), 0);
    EXPECT_TRUE(shooter->isShoot);
    EXPECT_FALSE(body->isKinematic);
    EXPECT_EQ(shooter->mouseReleasePos - shooter->mousePressDownPos, Vector3(100, 50, 0));

    // From here on, the ball as each physics step begins: entry n is n steps after the push.
    auto* log = GameObject::Create("Step Log")->AddComponent<StepLog>();
    log->body = body;
    Frames(40);
    ASSERT_GT(log->positions.size(), 31u);
    const float g = Physics::gravity().y;
    EXPECT_EQ(log->positions[0], kStart);
    // One step: v = F / m · Δt, plus that step's gravity.
    EXPECT_LT(Vector3::Distance(log->velocities[1], v + Vector3(0, g * 0.02f, 0)), 1e-3f);
    // Stepped flight trails the smooth path by at most g·Δt·t/2 (under 0.07 here).
    for (size_t n = 1; n <= 30; ++n)
        EXPECT_LT(Vector3::Distance(log->positions[n], Flight(F, float(n) * 0.02f)), 0.07f) << "step " << n;
}

TEST_F(DragShot, AfterTheShotNothingDrawsOrPushesUntilTheNextPressOnTheBall) {
    pointer.Press(onBall);
    pointer.MoveTo(onBall + Vector2(40, 40));
    pointer.Release(onBall + Vector2(40, 40));
    Frames(3);
    ASSERT_TRUE(shooter->isShoot);
    Frames(6);
    const Vector3 flying = body->velocity();

    // A press away from the ball and a drag: no preview, no second push.
    const Vector2 away{20, 20};
    pointer.Press(away);
    pointer.MoveTo(away + Vector2(200, 200));
    pointer.MoveTo(away + Vector2(300, 300));
    pointer.Release(away + Vector2(300, 300));
    Frames(4);
    EXPECT_EQ(trajectory->lineRenderer->positionCount(), 0);
    EXPECT_TRUE(shooter->isShoot);
    EXPECT_NEAR(body->velocity().x, flying.x, 1e-4f);
    EXPECT_NEAR(body->velocity().z, flying.z, 1e-4f);
}

TEST_F(DragShot, APressBesideTheBallDoesNotGrabIt) {
    pointer.Press(onBall + Vector2(120, 0));
    pointer.MoveTo(onBall + Vector2(220, 50));
    pointer.Release(onBall + Vector2(220, 50));
    Frames(3);
    EXPECT_FALSE(shooter->isShoot);
    EXPECT_TRUE(body->isKinematic);
    EXPECT_TRUE(trajectory->linePoints.empty());
}

}  // namespace
}  // namespace swish
