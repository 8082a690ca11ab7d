#include "platform/ui/selectable.h"

#include "platform/scene/game_object.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"

namespace swish {

bool Selectable::IsInteractable() const {
    if (!interactable) return false;
    for (const Transform* t = transform(); t; t = t->parent())
        for (const CanvasGroup* group : t->gameObject()->GetComponents<CanvasGroup>())
            if (group->enabled && !group->interactable) return false;
    return true;
}

RectTransform* Selectable::rectTransform() const { return dynamic_cast<RectTransform*>(transform()); }

void Selectable::Refresh() {
    if (!colorTint) return;
    Graphic* target = targetGraphic ? targetGraphic.get() : GetComponent<Graphic>();
    if (!target) return;
    Color tint = normalColor;
    if (!IsInteractable())
        tint = disabledColor;
    else if (*pressed_ && *pointerInside_)
        tint = pressedColor;
    target->SetStateTint(tint);
}

}  // namespace swish
