// The hoop course: the glide from placement to placement and the send-off.
#include "throwing/throw_court.h"

namespace swish::testing {
namespace {

class Course : public ThrowCourt {
protected:
    void Playing() {
        Open(2);
        th().ControlMethod = Controls::Tap;
        Frames();
        th().TapToPlay = true;
        WaitReady();
    }
    Transform* Place(int i) { return th().HoopTransforms[size_t(i)]; }
    Transform* HoopT() { return court().hoop->transform(); }
    // Runs frames until the hoop has arrived (at most five seconds); the number of frames it took.
    int Arrive() {
        int frames = 0;
        while (th().ChangeHoopPosition && frames < 300) {
            Frames();
            ++frames;
        }
        return frames;
    }
    std::vector<GameObject*> ClickTriggers(bool includeInactive) {
        std::vector<GameObject*> out;
        for (Transform* t : HoopT()->Subtree(includeInactive))
            if (t->gameObject()->name == "ClickTrigger") out.push_back(t->gameObject());
        return out;
    }
};

TEST_F(Course, NPlacementsGiveNCourseBasketsThenTheSendOff) {
    Playing();
    const int N = int(th().HoopTransforms.size());
    ASSERT_EQ(N, 3);
    for (int k = 1; k < N; ++k) {
        SCOPED_TRACE("basket " + std::to_string(k));
        th().AddPoint();
        const int frames = Arrive();
        EXPECT_FALSE(th().ChangeHoopPosition);
        EXPECT_GT(frames, 20);
        EXPECT_LT(frames, 120);
        EXPECT_LT(Vector3::Distance(HoopT()->position(), Place(k)->position()), 0.1f);
        EXPECT_LT(std::fabs(HoopT()->localEulerAngles().y - Place(k)->localEulerAngles().y), 0.1f);
        EXPECT_FALSE(th().flyHoop);
        EXPECT_FALSE(court().hoop->GetComponent<HoopAutomation>()->Start_Automation);
    }

    // The basket that completes the course sends the hoop away instead of moving it.
    const Vector3 before = HoopT()->position();
    th().AddPoint();
    Frames();
    EXPECT_TRUE(th().flyHoop);
    EXPECT_TRUE(court().hoop->GetComponent<HoopAutomation>()->Start_Automation);
    EXPECT_TRUE(th().Fuse->isPlaying());
    EXPECT_NEAR(HoopT()->position().x, before.x, 1e-4f);
    EXPECT_NEAR(HoopT()->position().z, before.z, 1e-4f);
}

TEST_F(Course, AQuickSecondBasketRetargetsTheMove) {
    Playing();
    th().AddPoint();
    Frames(12);  // on its way to placement 1
    const Vector3 midway = HoopT()->position();
    ASSERT_GT(Vector3::Distance(midway, Place(0)->position()), 0.5f);
    ASSERT_GT(Vector3::Distance(midway, Place(1)->position()), 0.5f);
    th().AddPoint();
    float closestToPlace1 = Vector3::Distance(midway, Place(1)->position());
    float last = Vector3::Distance(midway, Place(2)->position());
    while (th().ChangeHoopPosition) {
        Frames();
        const float d = Vector3::Distance(HoopT()->position(), Place(2)->position());
        ASSERT_LE(d, last);  // straight on towards placement 2
        last = d;
        closestToPlace1 = std::min(closestToPlace1, Vector3::Distance(HoopT()->position(), Place(1)->position()));
    }
    EXPECT_LT(last, 0.1f);
    EXPECT_GT(closestToPlace1, 0.5f);  // it never went on to placement 1
}

TEST_F(Course, ScaleEasesAtThePaceOfThePosition) {
    Playing();
    Place(1)->SetLocalScale({2, 2, 2});
    const Vector3 from = HoopT()->position();
    const Vector3 to = Place(1)->position();
    th().AddPoint();
    for (int i = 0; i < 20; ++i) {
        Frames();
        const float along = 1.0f - Vector3::Distance(HoopT()->position(), to) / Vector3::Distance(from, to);
        const float grown = HoopT()->localScale().x - 1.0f;  // of 1
        EXPECT_NEAR(grown, along, 1e-3f) << "frame " << i;
        EXPECT_FLOAT_EQ(HoopT()->localScale().y, HoopT()->localScale().x);
    }
    Arrive();
    const float along = 1.0f - Vector3::Distance(HoopT()->position(), to) / Vector3::Distance(from, to);
    EXPECT_NEAR(HoopT()->localScale().x - 1.0f, along, 1e-3f);
    EXPECT_GT(HoopT()->localScale().x, 1.95f);
}

TEST_F(Course, TheDepartingHoopCannotBeAimedAt) {
    Playing();
    const std::vector<GameObject*> active = ClickTriggers(false);
    ASSERT_EQ(active.size(), 2u);  // the ring's and the nested one on the pole
    GameObject* spare = nullptr;
    for (GameObject* g : ClickTriggers(true))
        if (!g->activeSelf()) spare = g;
    ASSERT_NE(spare, nullptr);

    th().score = 2;
    th().AddPoint();
    Frames();
    for (GameObject* g : active) EXPECT_EQ(g->layer(), 0);
    EXPECT_EQ(spare->layer(), 6);  // only what is active is moved

    // Its ring is out of every aiming ray, and a tap on it throws nothing.
    const Vector2 ring = ScreenOf(HoopT()->TransformPoint({0, kRimHeight, 0}));
    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast(Camera::main()->ScreenPointToRay(Vector3(ring.x, ring.y, 0)), hit,
                                  Physics::kInfinity, ~1));
    PressFrame(ring);
    EXPECT_FALSE(Thrown());
}

TEST_F(Course, FusePlaysOncePerMatch) {
    Playing();
    th().score = 2;
    th().AddPoint();
    Frames();
    ASSERT_TRUE(th().Fuse->isPlaying());
    Frames(60);  // its short burst is over
    ASSERT_FALSE(th().Fuse->isPlaying());
    Frames(60);  // the controller is still called every frame with score N
    EXPECT_FALSE(th().Fuse->isPlaying());
    th().AddPoint();  // a final-phase basket moves nothing
    Frames();
    EXPECT_FALSE(th().Fuse->isPlaying());
    EXPECT_TRUE(th().ChangeHoopPosition);
}

TEST_F(Course, AMatchEndedOnTheLastCourseBasketSendsNothingAway) {
    Playing();
    th().ApplyFinalHoop = false;
    th().score = 2;
    th().AddPoint();
    th().FinishGame = true;  // the judge ends the match in the same step
    Frames(10);
    EXPECT_FALSE(th().flyHoop);
    EXPECT_FALSE(th().Fuse->isPlaying());
    EXPECT_EQ(ClickTriggers(false).front()->layer(), 6);
}

TEST_F(Course, NothingMovesWhileResting) {
    Playing();
    const Vector3 at = HoopT()->position();
    Frames(30);
    EXPECT_EQ(HoopT()->position(), at);
    EXPECT_FALSE(th().ChangeHoopPosition);
}

}  // namespace
}  // namespace swish::testing
