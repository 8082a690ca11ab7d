/*
 * Enters the group in its scene's UiRegistry when attached and takes it out when detached.
 */
#include "platform/ui/canvas_group.h"

#include "platform/scene/game_object.h"
#include "platform/ui/ui_registry.h"

namespace swish {

void CanvasGroup::OnAttached() { scene()->GetSystem<UiRegistry>().Add(this); }

void CanvasGroup::OnDetached() {
    if (UiRegistry* registry = UiRegistry::Of(gameObject())) registry->Remove(this);
}

}  // namespace swish
