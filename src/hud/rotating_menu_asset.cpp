/*
 * Scales each frame's turn by the elapsed time, so speed doesn't depend on frame rate.
 */
#include "hud/rotating_menu_asset.h"

#include "platform/scene/time.h"
#include "platform/scene/transform.h"

namespace swish {

void RotatingMenuAsset::Update() {
    transform()->Rotate(Vector3{0.0f, 0.0f, -kDegreesPerSecond * Time::deltaTime()}, Space::Self);
}

}  // namespace swish
