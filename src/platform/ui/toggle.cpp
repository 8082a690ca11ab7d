/*
 * Keeps the on/off state and the graphic's enabled flag in step, updating both before listeners
 * hear of a change, so a handler sees the new state.
 */
#include "platform/ui/toggle.h"

#include "platform/ui/graphic.h"

namespace swish {

void Toggle::SetIsOn(bool on) {
    if (on == isOn_) return;
    SetIsOnWithoutNotify(on);
    onValueChanged.Invoke(isOn_);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    isOn_ = on;
    if (graphic) graphic->enabled = isOn_;
}

void Toggle::OnPointerClick(const PointerEventData&) {
    if (IsInteractable()) SetIsOn(!isOn_);
}

void Toggle::Refresh() {
    Selectable::Refresh();
    // Applied again here because graphic can be assigned without going through a setter.
    if (graphic) graphic->enabled = isOn_;
}

}  // namespace swish
