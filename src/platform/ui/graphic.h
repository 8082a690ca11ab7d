#pragma once
// The common part of everything the interface draws: images and text.
//
// A graphic is drawn while it is enabled and its object is active under an
// active, enabled canvas, in the canvas tree's depth-first sibling order.
// Enabled graphics with raycastTarget catch the pointer: the topmost one under
// the pointer decides which element a press belongs to (see Ui::ProcessPointer).

#include "platform/math/color.h"
#include "platform/scene/behaviour.h"
#include "platform/ui/rect.h"
#include "platform/ui/ui_geometry.h"

namespace swish {

class RectTransform;

class Graphic : public Behaviour {
public:
    Color color = Color::white();
    bool raycastTarget = true;

    // The object's transform as a RectTransform (nullptr for a plain transform).
    RectTransform* rectTransform() const;

    // Appends this graphic's triangles for the given own rect (layout units) to
    // `out`, setting out.texture. pixelsPerUnit is the canvas's scale, screen
    // pixels per layout unit (text rasterises at that size).
    virtual void Populate(const Rect& rect, float pixelsPerUnit, UiGeometry& out) = 0;
    // True for graphics drawn one texel per screen pixel (text): the pass moves
    // them onto whole pixels when they are not turned, so they stay crisp.
    virtual bool snapsToPixels() const { return false; }
    // True when the point (local layout units) is part of the graphic for the pointer.
    virtual bool Raycast(Vector2 localPoint, const Rect& rect) const { return rect.Contains(localPoint); }

    // The colour a selectable multiplies in for its state (pressed, disabled).
    Color stateTint() const { return stateTint_; }
    void SetStateTint(Color tint) { stateTint_ = tint; }

protected:
    void OnAttached() override;
    void OnDetached() override;

private:
    Color stateTint_ = Color::white();
};

}  // namespace swish
