#include "judging/number_automation.h"

#include "platform/render/camera.h"
#include "platform/scene/game_object.h"

namespace swish {

namespace {

// Seconds until the pop-up that holds the number goes.
constexpr float kLifetime = 2.0f;

}  // namespace

void NumberAutomation::Start() {
    if (Camera* camera = Camera::main()) {
        transform()->SetUp(transform()->position() - camera->transform()->position());
        // Half a turn about the new up direction, its world components taken as
        // an axis of the object's own space.
        transform()->Rotate(transform()->up(), 180.0f, Space::Self);
    }
    if (Transform* parent = transform()->parent()) Destroy(parent->gameObject(), kLifetime);
}

}  // namespace swish
