#include "judging/number_automation.h"

#include "platform/math/quaternion.h"
#include "platform/render/camera.h"
#include "platform/scene/game_object.h"

namespace swish {

namespace {

// Seconds until the pop-up that holds the number goes.
constexpr float kLifetime = 2.0f;

}  // namespace

void NumberAutomation::Start() {
    if (Camera* camera = Camera::main()) {
        // It faces the camera squarely along the line of sight, upright on
        // screen, so that its digits read left to right. A sprite is drawn on
        // its face towards −z; seen from behind, its "x2" reads "Sx".
        const Transform* eye = camera->transform();
        transform()->SetRotation(Quaternion::LookRotation(transform()->position() - eye->position(), eye->up()));
    }
    if (Transform* parent = transform()->parent()) Destroy(parent->gameObject(), kLifetime);
}

}  // namespace swish
