#pragma once
// The root of an interface tree, drawn over the 3D world in screen space.
//
// The layout is authored for a portrait phone of 1080 × 1920 layout units.
// By default (Expand) the canvas scales by
//     scale = min(screenWidth / 1080, screenHeight / 1920)
// screen pixels per layout unit, so the whole reference area always fits on the
// screen and nothing authored is cut off or pushed under another element; on a
// screen of another shape the canvas gains layout units along the long side,
// and stretched anchors take them up. At 540 × 960 (the default window) the
// scale is 0.5 and the canvas is exactly 1080 × 1920 units; a window dragged
// wider keeps the height-driven scale, one dragged taller the width-driven one,
// so text stays the size the portrait layout was made for. MatchWidth or
// MatchHeight pin the scale to one side instead.
//
// The canvas object's RectTransform covers the screen: its rect is the screen
// size in layout units; its local position (pivot · screen size) and scale are
// set by the canvas. Canvases draw in sortingOrder (higher on top; equal
// orders in creation order). A Canvas below another canvas has no effect of its own.

#include "platform/math/matrix4x4.h"
#include "platform/math/vector2.h"
#include "platform/scene/behaviour.h"
#include "platform/ui/rect.h"

namespace swish {

class Canvas : public Behaviour {
public:
    enum class ScaleMode { Expand, MatchWidth, MatchHeight };

    static constexpr Vector2 kReferenceResolution{1080.0f, 1920.0f};

    int sortingOrder = 0;
    Vector2 referenceResolution = kReferenceResolution;
    ScaleMode scaleMode = ScaleMode::Expand;

    // Screen pixels per layout unit at the current screen size (0 for an empty screen).
    float scaleFactor() const;
    // The canvas rect's size in layout units.
    Vector2 size() const;
    // The canvas rect in its own layout units (origin at the pivot).
    Rect rect() const;
    // From the canvas object's layout units to screen pixels.
    Matrix4x4 localToScreenMatrix() const;

    // The canvas on `t`'s object when it roots an interface tree (no canvas above), else nullptr.
    static Canvas* RootCanvasAt(const Transform* t);
    // The root canvas `t` is drawn under (t itself included), or nullptr.
    static Canvas* RootCanvasOf(const Transform* t);

protected:
    void OnAttached() override;
    void OnDetached() override;
};

}  // namespace swish
