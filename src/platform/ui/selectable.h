#pragma once
// The common part of the elements the pointer works: buttons, sliders,
// toggles, dropdowns.
//
// A press belongs to the element that owns the topmost raycast target under
// the pointer: the first active, enabled selectable found going up from that
// graphic's object. A press on a graphic that belongs to no element, or to one
// that is not interactable, does nothing (and does not fall through to what
// lies below). A click is a press and a release on the same element.
//
// The target graphic (the object's own graphic when not set) is tinted by the
// state: normalColor, pressedColor while the pointer holds the element and is
// over it, disabledColor when not interactable (own flag, or a CanvasGroup above).

#include "platform/math/color.h"
#include "platform/scene/behaviour.h"
#include "platform/ui/fresh_on_copy.h"
#include "platform/ui/pointer_event_data.h"

namespace swish {

class Graphic;
class RectTransform;

class Selectable : public Behaviour {
public:
    bool interactable = true;
    Ref<Graphic> targetGraphic;
    bool colorTint = true;
    Color normalColor = Color::white();
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    // interactable, and no enabled CanvasGroup above forbids it.
    bool IsInteractable() const;
    // Held down by the pointer (which may have slid off it).
    bool isPressed() const { return *pressed_; }
    RectTransform* rectTransform() const;

    void VisitRefs(RefVisitor& v) override { v(targetGraphic); }

protected:
    friend class UiPass;

    // Pointer events, from Ui::ProcessPointer.
    virtual void OnPointerDown(const PointerEventData&) {}
    virtual void OnPointerDrag(const PointerEventData&) {}
    virtual void OnPointerUp(const PointerEventData&) {}
    virtual void OnPointerClick(const PointerEventData&) {}
    // Once per interface pass, before the element's children are laid out:
    // brings the look in line with the state (tint; a slider's fill, a
    // toggle's mark, a dropdown's caption in the subclasses).
    virtual void Refresh();

    void OnAttached() override;
    void OnDetached() override;

private:
    FreshOnCopy<bool> pressed_;
    FreshOnCopy<bool> pointerInside_;
};

}  // namespace swish
