#include "hud/press_area_follower.h"

#include "platform/render/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

namespace swish {

void PressAreaFollower::LateUpdate() {
    Camera* camera = Camera::main();
    if (!camera || !target || !area) return;
    Canvas* canvas = Canvas::RootCanvasOf(area.get());
    if (!canvas) return;
    const Vector3 screen = camera->WorldToScreenPoint(target->position());
    const float scale = canvas->scaleFactor();
    // The area is anchored at the canvas's bottom-left corner: canvas units from there.
    area->SetAnchoredPosition({screen.x / scale, screen.y / scale, 0});
    area->SetSizeDelta({spread, area->sizeDelta().y});
}

}  // namespace swish
