// The score pop-ups: where they stand, which pictures they show, how long they stay.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "judging/feedback_automation.h"
#include "judging/match_world.h"
#include "judging/number_automation.h"
#include "platform/render/sprite_renderer.h"

namespace swish {
namespace {

using testing::MatchWorld;

// Exercises the score pop-up by cloning one template per case and reading the clone back. SetUp
// builds that template in the match world; a test then places the main camera, calls Spawn, and
// drives the clone through Set_Feedback for its place and picture and Set_Combo for the badge. The
// placement, picture and badge checks run no frames, so they see only what those calls do at once.
// The lifetime tests step the engine's frames to let the timers run out.
class PopUp : public ::testing::Test {
protected:
    void SetUp() override {
        feedback = GameObject::CreateTemplate("Feedback");
        feedback->AddComponent<SpriteRenderer>();
        auto* fa = feedback->AddComponent<FeedbackAutomation>();
        GameObject* badge = GameObject::Create("Combo", feedback->transform());
        // Inactive in the template, so a clone shows no badge until Set_Combo turns it on, and the
        // number's own behaviour waits until then too.
        badge->SetActive(false);
        badge->transform()->SetLocalPosition(Vector3(0.4f, 0.3f, 0.0f));
        GameObject* number = GameObject::Create("Number", badge->transform());
        number->AddComponent<NumberAutomation>();
        fa->combo = badge;
        fa->numberRenderer = number->AddComponent<SpriteRenderer>();
        // Each sprite is a separate object, so the tests tell pictures apart by pointer alone.
        for (int i = 0; i < 3; ++i) fa->feedbackSprites.push_back(std::make_shared<Sprite>());
        for (int i = 0; i < 15; ++i) fa->numberSprites.push_back(std::make_shared<Sprite>());
    }
    // A clone of the template, as the judge makes one per basket.
    FeedbackAutomation* Spawn() { return Instantiate(feedback)->GetComponent<FeedbackAutomation>(); }

    // Constructed with the fixture, before SetUp runs, so a scene is already open when the
    // template is made.
    MatchWorld w;
    GameObject* feedback = nullptr;
};

TEST_F(PopUp, StandsSizeInFrontOfTheCameraAndLowerFacingItsWay) {
    struct Case {
        Vector3 cameraPosition;
        Vector3 cameraEuler;  // degrees
        float size;           // world units
    };
    // The sizes follow 3.3 minus feedbackSize, for instance 3.3 - 2 = 1.3.
    const std::vector<Case> cases = {
        {{0.0f, 3.0f, -10.0f}, {10.0f, 0.0f, 0.0f}, 3.3f},   // feedbackSize 0
        {{2.0f, 5.0f, -8.0f}, {25.0f, 30.0f, 0.0f}, 1.3f},   // feedbackSize 2
        {{-1.0f, 2.0f, 4.0f}, {-5.0f, 200.0f, 0.0f}, 0.3f},  // feedbackSize 3
    };
    Camera* camera = w.MakeCamera(Vector3::zero(), Vector3::zero());
    for (const Case& c : cases) {
        SCOPED_TRACE("size " + std::to_string(c.size));
        camera->transform()->SetPosition(c.cameraPosition);
        camera->transform()->SetEulerAngles(c.cameraEuler);
        const Vector3 look = camera->transform()->forward();

        FeedbackAutomation* fa = Spawn();
        fa->Set_Feedback(c.size);

        const Vector3 expected = c.cameraPosition + look * c.size - Vector3(0.0f, 0.2f, 0.0f);
        EXPECT_LT(Vector3::Distance(fa->transform()->position(), expected), 1e-4f);
        EXPECT_LT(Vector3::Distance(fa->transform()->forward(), look), 1e-4f);
        // Adding the 0.2 back undoes the lowering, so this checks the distance without relying on
        // the look direction.
        EXPECT_NEAR(Vector3::Distance(fa->transform()->position() + Vector3(0.0f, 0.2f, 0.0f), c.cameraPosition),
                    c.size, 1e-4f);
    }
}

TEST_F(PopUp, ThePictureIsTheDrawFoldedOntoTheList) {
    w.MakeCamera(Vector3::zero(), Vector3::zero());
    for (std::uint64_t seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        // Draws the number in advance, then reseeds so the clone meets the same one. This holds
        // only while nothing else draws from the stream before the picture is picked. A draw of 47
        // would give 47 % 3 = 2, the last picture.
        Random::InitState(seed);
        const int r = Random::Range(0, 100);
        Random::InitState(seed);

        FeedbackAutomation* fa = Spawn();
        fa->Set_Feedback(1.3f);
        EXPECT_EQ(fa->GetComponent<SpriteRenderer>()->sprite, fa->feedbackSprites[size_t(r % 3)]) << "r = " << r;
    }
}

TEST_F(PopUp, ComboNumbersShowTheirPictureUpToFifteen) {
    struct Case {
        int combo;    // baskets in a row; the judge passes combo - 1
        int picture;  // index into numberSprites; -1: no badge
    };
    // Combo 15 passes 14, the last of the fifteen pictures; combo 16 passes 15, which is past the
    // end.
    const std::vector<Case> cases = {{3, 2}, {4, 3}, {15, 14}, {16, -1}, {40, -1}};
    w.MakeCamera(Vector3::zero(), Vector3::zero());
    for (const Case& c : cases) {
        SCOPED_TRACE("combo " + std::to_string(c.combo));
        FeedbackAutomation* fa = Spawn();
        fa->Set_Feedback(1.3f);
        fa->Set_Combo(c.combo - 1);
        if (c.picture < 0) {
            EXPECT_FALSE(fa->combo->activeSelf());
            EXPECT_EQ(fa->numberRenderer->sprite, nullptr);
        } else {
            EXPECT_TRUE(fa->combo->activeSelf());
            EXPECT_EQ(fa->numberRenderer->sprite, fa->numberSprites[size_t(c.picture)]);
        }
    }
}

TEST_F(PopUp, GoneAfterTwoSeconds) {
    w.MakeCamera(Vector3::zero(), Vector3::zero());
    FeedbackAutomation* fa = Spawn();
    // The Ref turns false once the object is destroyed, whereas `fa` is a plain pointer and must
    // not be used after that.
    Ref<GameObject> popUp = fa->gameObject();
    fa->Set_Feedback(1.3f);
    // 114 frames, then 12 more: the checks fall 0.1 s either side of the two-second mark.
    w.Seconds(1.9f);
    EXPECT_TRUE(popUp);
    w.Seconds(0.2f);
    EXPECT_FALSE(popUp);
}

TEST_F(PopUp, TheNumberTakesItsBadgeAwayTwoSecondsAfterItShows) {
    w.MakeCamera(Vector3(0.0f, 1.0f, -5.0f), Vector3::zero());
    // Set_Feedback is not called in this test, and the pop-up must still be there 187 frames,
    // about 3.1 s, after this line.
    FeedbackAutomation* fa = Spawn();
    Ref<GameObject> badge = fa->combo;
    Ref<GameObject> popUp = fa->gameObject();
    // The badge shows a second after the pop-up: the number starts then, and the
    // two seconds run from there, whatever the pop-up's own timer does.
    w.Seconds(1.0f);
    fa->Set_Combo(5);
    w.Frames(1);
    w.Seconds(1.9f);
    EXPECT_TRUE(badge);
    w.Seconds(0.2f);
    EXPECT_FALSE(badge);
    EXPECT_TRUE(popUp) << "only the badge goes with the number";
}

}  // namespace
}  // namespace swish
