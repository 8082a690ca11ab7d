/*
 * Enters each graphic in its scene's UiRegistry while attached, and looks up its transform as a
 * RectTransform, null when it is another kind.
 */
#include "platform/ui/graphic.h"

#include "platform/scene/game_object.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_registry.h"

namespace swish {

RectTransform* Graphic::rectTransform() const { return dynamic_cast<RectTransform*>(transform()); }

void Graphic::OnAttached() { scene()->GetSystem<UiRegistry>().Add(this); }

void Graphic::OnDetached() {
    if (UiRegistry* registry = UiRegistry::Of(gameObject())) registry->Remove(this);
}

}  // namespace swish
