#pragma once
// A button: onClick's listeners run when the pointer goes down and comes up
// on it while it is interactable.

#include "platform/ui/selectable.h"
#include "platform/ui/ui_event.h"

namespace swish {

class Button : public Selectable {
public:
    UiEvent<> onClick;

protected:
    void OnPointerClick(const PointerEventData&) override;
};

}  // namespace swish
