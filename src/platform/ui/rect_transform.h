#pragma once
// The transform of an interface object: a rectangle placed inside its parent's
// rectangle by anchors, a pivot, an anchored position and a size delta.
//
// Layout, in the parent's layout units (origin at the parent's pivot):
//   anchor box   = parent.min + parent.size · [anchorMin, anchorMax]
//   own size     = anchor box size + sizeDelta
//   pivot point  = anchor box min + anchor box size · pivot + anchoredPosition
// The own rect then runs from −pivot · size to (1 − pivot) · size around the
// pivot point, and the local rotation and scale act about the pivot. A root
// canvas ignores all of this: it covers the screen (see Canvas).
//
// Every layout pass (and every setter here) writes the resulting local
// position into the Transform, so the usual world queries (position(),
// TransformPoint…) of an object under a root canvas read screen pixels from
// the bottom-left corner. Moving the object through the Transform calls
// (SetPosition, SetLocalPosition, SetParent keeping the world pose) moves its
// anchored position by the same amount at the next read or layout.

#include "platform/math/matrix4x4.h"
#include "platform/math/vector2.h"
#include "platform/math/vector3.h"
#include "platform/scene/transform.h"
#include "platform/ui/rect.h"

namespace swish {

class RectTransform : public Transform {
public:
    enum class Axis { Horizontal, Vertical };

    RectTransform() = default;
    RectTransform(const RectTransform&) = default;

    // Fractions of the parent's rect; equal min and max pin a point, different
    // ones stretch with the parent. Default: the parent's centre.
    Vector2 anchorMin() const { return anchorMin_; }
    Vector2 anchorMax() const { return anchorMax_; }
    void SetAnchorMin(Vector2 a);
    void SetAnchorMax(Vector2 a);
    void SetAnchors(Vector2 min, Vector2 max);
    // Fraction of the own rect that sits on the pivot point: (0, 0) bottom-left, (1, 1) top-right.
    Vector2 pivot() const { return pivot_; }
    void SetPivot(Vector2 p);
    // Layout units from the anchor reference point to the pivot; z is carried
    // into the local position and plays no part in the layout.
    Vector3 anchoredPosition() const;
    void SetAnchoredPosition(Vector3 p);
    // Layout units added to the anchor box's size (the size itself when the anchors meet).
    Vector2 sizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(Vector2 s);
    // The own rect's corners relative to the anchor box's corners.
    Vector2 offsetMin() const;
    Vector2 offsetMax() const;
    void SetOffsetMin(Vector2 offset);
    void SetOffsetMax(Vector2 offset);
    // Changes sizeDelta so that the rect is `size` long along `axis`.
    void SetSizeWithCurrentAnchors(Axis axis, float size);

    // The own rect in its local layout units, origin at the pivot.
    Rect rect() const;
    // The rect's corners in screen pixels: bottom-left, top-left, top-right, bottom-right.
    void GetWorldCorners(Vector3 corners[4]) const;
    // The screen-pixel box around the rect (what autoplay and tests press).
    Rect ScreenRect() const;
    // From local layout units to screen pixels.
    Matrix4x4 localToScreenMatrix() const { return LocalToScreen(this); }
    // The screen point in this rect's local layout units; false when the
    // rect's mapping cannot be undone (a zero scale).
    bool ScreenPointToLocal(Vector2 screenPoint, Vector2& local) const;
    // True when the screen point falls inside the rect.
    bool ContainsScreenPoint(Vector2 screenPoint) const;

    // ----- Layout steps shared by the interface passes -----
    // Size and local position given the parent's rect (in the parent's units).
    Vector2 SizeIn(const Rect& parentRect) const;
    Vector3 LocalPositionIn(const Rect& parentRect) const;
    // Writes the laid-out local position into the Transform.
    void ApplyLayout(const Rect& parentRect);
    // Pins the transform where a root canvas wants it (see Canvas).
    void ApplyCanvasPose(const Vector3& position, float scale);

    // The local-to-screen matrix of any transform: a root canvas's mapping,
    // composed with the laid-out local poses below it. Objects under no canvas
    // compose their plain local poses.
    static Matrix4x4 LocalToScreen(const Transform* t);
    // The rect a child of `t` is laid out in: t's own rect, or an empty rect at
    // the origin for a plain transform (or no parent).
    static Rect RectOf(const Transform* t);

private:
    // Folds a move made through the Transform calls into the anchored position.
    void Absorb();
    void Relayout();

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector3 anchoredPosition_;
    Vector2 sizeDelta_{100.0f, 100.0f};
    Vector3 appliedLocal_;  // the local position the layout wrote last
};

}  // namespace swish
