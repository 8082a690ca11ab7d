#include "platform/ui/ui_system.h"

#include "platform/scene/scene.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_pass.h"
#include "platform/ui/ui_registry.h"

namespace swish {
namespace Ui {

void ProcessPointer(Scene& scene) {
    UiRegistry* registry = scene.FindSystem<UiRegistry>();
    if (!registry) return;  // no canvas was ever made in this scene
    const UiPass pass(scene);
    pass.HandlePointer(*registry);
}

void BuildDrawList(Scene& scene, UiDrawList& out) {
    out.Clear();
    const UiPass pass(scene);
    pass.Emit(out);
}

GameObject* ObjectAt(Scene& scene, Vector2 screenPoint) {
    const UiPass pass(scene);
    const UiPass::Hit hit = pass.Raycast(screenPoint);
    return hit.graphic ? hit.graphic->gameObject() : nullptr;
}

Rect ScreenRectOf(const RectTransform* rect) { return rect ? rect->ScreenRect() : Rect{}; }

}  // namespace Ui
}  // namespace swish
