#pragma once
// A value between minValue and maxValue, picked by dragging along a track,
// left (min) to right (max).
//
// Parts: fillRect stretches from the track's left edge to the value, handleRect
// sits on the value (the slider sets their anchors). The track is the
// handle's parent rect (else the fill's parent, else the slider's own rect).
// A press on the track jumps the value to the pointer; a press on the handle
// keeps the grip where it is; while held the value follows the pointer.
// Setting a different value notifies onValueChanged.

#include "platform/ui/selectable.h"
#include "platform/ui/ui_event.h"

namespace swish {

class Slider : public Selectable {
public:
    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool wholeNumbers = false;
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    UiEvent<float> onValueChanged;

    // The value clamped to [minValue, maxValue] (rounded with wholeNumbers).
    float value() const { return Clamped(value_); }
    // Clamps (and rounds); notifies the listeners when the value changed.
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    // The value as a fraction of the range, in [0, 1] (0 for an empty range).
    float normalizedValue() const;
    void SetNormalizedValue(float t);

    void VisitRefs(RefVisitor& v) override {
        Selectable::VisitRefs(v);
        v(fillRect, handleRect);
    }

protected:
    void OnPointerDown(const PointerEventData& e) override;
    void OnPointerDrag(const PointerEventData& e) override;
    void Refresh() override;

private:
    float Clamped(float v) const;
    RectTransform* Track() const;
    // The track's x for the pointer, as a fraction of the track's width.
    bool PointerFraction(Vector2 screen, float& t) const;
    void UpdateParts();

    float value_ = 0.0f;
    FreshOnCopy<float> grip_;  // track fraction between the pointer and the handle's centre
};

}  // namespace swish
