#include "platform/ui/ui_system.h"

#include "platform/input/input.h"
#include "platform/scene/scene.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_pass.h"
#include "platform/ui/ui_registry.h"

namespace swish {
namespace Ui {

void ProcessPointer(Scene& scene) {
    UiRegistry* registry = scene.FindSystem<UiRegistry>();
    if (!registry) return;  // no canvas was ever made in this scene
    // Nothing held and nothing pressed this frame: the interface has nothing to
    // hear, so the pass (which walks every canvas) is not built.
    if (!registry->pressed && !Input::GetMouseButtonDown()) return;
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

Rect ScreenRectOf(const RectTransform* rect) {
    if (!rect) return Rect{};
    // Lay the interface out first: with nothing pressed no pass may have run
    // since the element last moved.
    if (Scene* scene = rect->gameObject()->scene()) const UiPass pass(*scene);
    return rect->ScreenRect();
}

}  // namespace Ui
}  // namespace swish
