#include "judging/feedback_automation.h"

#include "platform/math/random.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"

namespace swish {

namespace {

// World units the pop-up sits below the camera's line of sight.
constexpr float kDrop = 0.2f;
// Seconds a pop-up stays on screen.
constexpr float kLifetime = 2.0f;
// Combos from this number on have no picture of their own.
constexpr int kFirstNumberWithoutPicture = 15;

}  // namespace

void FeedbackAutomation::Set_Feedback(float Size) {
    if (Camera* camera = Camera::main()) {
        Transform* eye = camera->transform();
        transform()->SetPosition(eye->position() + eye->forward() * Size - Vector3::up() * kDrop);
        transform()->SetForward(eye->forward());
    }

    // The draw is taken over [0, 100) and folded onto the pictures, so with three
    // pictures the first comes up 34 times in 100 and the others 33.
    const int r = Random::Range(0, 100);
    if (!feedbackSprites.empty())
        if (auto* picture = GetComponent<SpriteRenderer>())
            picture->sprite = feedbackSprites[size_t(r) % feedbackSprites.size()];

    Destroy(gameObject(), kLifetime);
}

void FeedbackAutomation::Set_Combo(int number) {
    if (number >= kFirstNumberWithoutPicture) return;
    if (combo) combo->SetActive(true);
    if (numberRenderer && number >= 0 && size_t(number) < numberSprites.size())
        numberRenderer->sprite = numberSprites[size_t(number)];
}

}  // namespace swish
