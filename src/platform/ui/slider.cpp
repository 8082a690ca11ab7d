/*
 * Converts between a pointer position, a fraction of the track and a clamped value, and moves the
 * fill and handle to match. Pointer events become a track fraction, which passes through
 * SetNormalizedValue and SetValue, so dragging notifies listeners just as a direct change does.
 */
#include "platform/ui/slider.h"

#include "platform/ui/rect_transform.h"

namespace swish {

float Slider::Clamped(float v) const {
    // Ordering the limits lets minValue exceed maxValue, which makes the slider run downward from
    // left to right.
    const float lo = Mathf::Min(minValue, maxValue), hi = Mathf::Max(minValue, maxValue);
    v = Mathf::Clamp(v, lo, hi);
    return wholeNumbers ? Mathf::Round(v) : v;
}

void Slider::SetValue(float v) {
    const float before = value();
    SetValueWithoutNotify(v);
    // Compares clamped and rounded values, so a drag that stays within one whole step, or beyond
    // an end, notifies nobody.
    if (value() != before) onValueChanged.Invoke(value());
}

void Slider::SetValueWithoutNotify(float v) {
    value_ = Clamped(v);
    UpdateParts();
}

float Slider::normalizedValue() const {
    if (maxValue == minValue) return 0.0f;
    return Mathf::InverseLerp(minValue, maxValue, value());
}

void Slider::SetNormalizedValue(float t) { SetValue(Mathf::Lerp(minValue, maxValue, t)); }

RectTransform* Slider::Track() const {
    if (handleRect && handleRect->parent()) return dynamic_cast<RectTransform*>(handleRect->parent());
    if (fillRect && fillRect->parent()) return dynamic_cast<RectTransform*>(fillRect->parent());
    return rectTransform();
}

bool Slider::PointerFraction(Vector2 screen, float& t) const {
    const RectTransform* track = Track();
    Vector2 local;
    if (!track || !track->ScreenPointToLocal(screen, local)) return false;
    const Rect r = track->rect();
    if (r.width <= 0.0f) return false;
    t = (local.x - r.x) / r.width;
    return true;
}

void Slider::OnPointerDown(const PointerEventData& e) {
    *grip_ = 0.0f;
    float t;
    if (!PointerFraction(e.position, t)) return;
    // Taken at fraction 0.53 with the value at 0.5, the grip is 0.03; dragging to 0.73 then sets
    // 0.70, so the handle does not jump.
    if (handleRect && e.pressTarget && e.pressTarget->IsChildOf(handleRect.get())) {
        *grip_ = t - normalizedValue();  // hold the handle where it was taken
        return;
    }
    SetNormalizedValue(t);
}

void Slider::OnPointerDrag(const PointerEventData& e) {
    float t;
    if (PointerFraction(e.position, t)) SetNormalizedValue(t - *grip_);
}

void Slider::Refresh() {
    Selectable::Refresh();
    // The limits are public fields that can change without a setter, so the parts are matched
    // again on each pass.
    UpdateParts();
}

// The fill spans the track from its left edge to the value; the handle's
// anchors pin it on the value.
void Slider::UpdateParts() {
    const float t = normalizedValue();
    // SetAnchors lays the part out again, so it is called only when the anchors differ.
    if (fillRect && (fillRect->anchorMin() != Vector2{0.0f, 0.0f} || fillRect->anchorMax() != Vector2{t, 1.0f}))
        fillRect->SetAnchors({0.0f, 0.0f}, {t, 1.0f});
    if (handleRect && (handleRect->anchorMin() != Vector2{t, 0.0f} || handleRect->anchorMax() != Vector2{t, 1.0f}))
        handleRect->SetAnchors({t, 0.0f}, {t, 1.0f});
}

}  // namespace swish
