/*
 * Enters the mask in its scene's UiRegistry when attached and takes it out when detached.
 */
#include "platform/ui/rect_mask_2d.h"

#include "platform/scene/game_object.h"
#include "platform/ui/ui_registry.h"

namespace swish {

void RectMask2D::OnAttached() { scene()->GetSystem<UiRegistry>().Add(this); }

void RectMask2D::OnDetached() {
    if (UiRegistry* registry = UiRegistry::Of(gameObject())) registry->Remove(this);
}

}  // namespace swish
