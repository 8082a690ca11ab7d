/*
 * Forwards a pointer click to onClick's listeners while the button is interactable.
 */
#include "platform/ui/button.h"

namespace swish {

void Button::OnPointerClick(const PointerEventData&) {
    if (IsInteractable()) onClick.Invoke();
}

}  // namespace swish
