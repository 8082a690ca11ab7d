// The pop-ups of a real level read left to right from the camera: the praise
// word and the combo badge both show their face, their picture's x axis running
// right across the screen and its y axis up.
#include <gtest/gtest.h>

#include "judging/ball_automation.h"
#include "judging/feedback_automation.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "platform/store/prefs.h"
#include "support/game/game_harness.h"
#include "throwing/throw.h"

namespace swish {
namespace {

// How a sprite's picture shows on screen: its x and y axes projected, and
// whether the camera sees its face (a sprite is drawn on its −z side).
struct Reading {
    bool faceShown = false;
    bool leftToRight = false;
    bool upright = false;
};

Reading Read(const Transform& sprite, const SpriteRenderer& renderer) {
    const Camera* camera = Camera::main();
    const Vector3 centre = camera->WorldToScreenPoint(sprite.position());
    const Vector3 right = camera->WorldToScreenPoint(sprite.position() + sprite.right() * 0.05f) - centre;
    const Vector3 up = camera->WorldToScreenPoint(sprite.position() + sprite.up() * 0.05f) - centre;
    const Vector3 towardsCamera = camera->transform()->position() - sprite.position();
    Reading r;
    r.faceShown = Vector3::Dot(sprite.forward(), towardsCamera) < 0.0f;
    r.leftToRight = (right.x > 0.0f) != renderer.flipX && std::fabs(right.x) > 2.0f * std::fabs(right.y);
    r.upright = (up.y > 0.0f) != renderer.flipY && std::fabs(up.y) > 2.0f * std::fabs(up.x);
    return r;
}

TEST(ReadablePopUps, ThePraiseAndTheComboBadgeReadLeftToRightFromTheCamera) {
    for (int combo : {2, 3, 4, 9}) {
        SCOPED_TRACE("combo x" + std::to_string(combo));
        testing::GameHarness game;
        Prefs::SetInt("Loop", 1);
        game.OpenLevel(3);
        game.Run(2);
        Throw* th = game.scene().Find("BallControllerForPlayer")->GetComponent<Throw>();
        // The pop-up as the judge makes it after a basket.
        GameObject* feedbackTemplate = th->Ball->GetComponent<BallAutomation>()->Feedback.get();
        ASSERT_NE(feedbackTemplate, nullptr);
        FeedbackAutomation* popUp = Instantiate(feedbackTemplate)->GetComponent<FeedbackAutomation>();
        popUp->Set_Feedback(3.3f - th->feedbackSize);
        popUp->Set_Combo(combo);
        game.Run(1);

        const Reading word = Read(*popUp->transform(), *popUp->GetComponent<SpriteRenderer>());
        EXPECT_TRUE(word.faceShown && word.leftToRight && word.upright) << "the praise word";
        const Reading badge = Read(*popUp->numberRenderer->transform(), *popUp->numberRenderer);
        EXPECT_TRUE(badge.faceShown) << "the badge shows its face, not its back";
        EXPECT_TRUE(badge.leftToRight) << "the badge's digits run left to right";
        EXPECT_TRUE(badge.upright) << "the badge stands upright";
    }
}

}  // namespace
}  // namespace swish
