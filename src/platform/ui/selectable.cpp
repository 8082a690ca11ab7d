/*
 * Decides whether an element may be used and which tint its graphic shows. Elements add themselves
 * to the scene's UiRegistry when attached and leave it when detached; the same registry supplies
 * the canvas groups and graphics looked up here, so no component search is needed.
 */
#include "platform/ui/selectable.h"

#include "platform/scene/game_object.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_registry.h"

namespace swish {

bool Selectable::IsInteractable() const {
    if (!interactable) return false;
    const UiRegistry* registry = UiRegistry::Of(gameObject());
    if (!registry) return true;
    // Starts at the element's own object, so a group beside it counts too. One forbidding group at
    // any height is enough; disabled groups are passed over.
    for (const Transform* t = transform(); t; t = t->parent()) {
        const UiRegistry::Parts* parts = registry->PartsOf(t->gameObject());
        if (parts && parts->group && parts->group->enabled && !parts->group->interactable) return false;
    }
    return true;
}

void Selectable::OnAttached() { scene()->GetSystem<UiRegistry>().Add(this); }

void Selectable::OnDetached() {
    if (UiRegistry* registry = UiRegistry::Of(gameObject())) registry->Remove(this);
}

RectTransform* Selectable::rectTransform() const { return dynamic_cast<RectTransform*>(transform()); }

void Selectable::Refresh() {
    if (!colorTint) return;
    Graphic* target = targetGraphic.get();
    if (!target) {
        const UiRegistry* registry = UiRegistry::Of(gameObject());
        const UiRegistry::Parts* parts = registry ? registry->PartsOf(gameObject()) : nullptr;
        if (parts && !parts->graphics.empty()) target = parts->graphics.front();
    }
    if (!target) return;
    Color tint = normalColor;
    // Disabled wins over pressed. A held element shows normalColor again while the pointer is off
    // it.
    if (!IsInteractable())
        tint = disabledColor;
    else if (*pressed_ && *pointerInside_)
        tint = pressedColor;
    target->SetStateTint(tint);
}

}  // namespace swish
