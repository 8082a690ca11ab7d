#pragma once
// An on/off switch: a click flips isOn. The graphic (the check mark) is drawn
// only while on; the toggle owns that graphic's enabled flag.

#include "platform/ui/selectable.h"
#include "platform/ui/ui_event.h"

namespace swish {

class Toggle : public Selectable {
public:
    Ref<Graphic> graphic;
    UiEvent<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    // Notifies onValueChanged when the state changes.
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);

    void VisitRefs(RefVisitor& v) override {
        Selectable::VisitRefs(v);
        v(graphic);
    }

protected:
    void OnPointerClick(const PointerEventData&) override;
    void Refresh() override;

private:
    bool isOn_ = true;
};

}  // namespace swish
