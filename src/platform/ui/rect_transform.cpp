/*
 * Turns anchors, pivot, anchored position and size delta into a local position written to the
 * Transform, and maps the resulting rect to screen pixels and back. appliedLocal_ holds the local
 * position already accounted for, so a difference from localPosition() is a move made from outside
 * and counts toward the anchored position. A setter settles that difference before it lays the
 * object out again. Rects and matrices are worked out on demand by climbing the parents, with a
 * root canvas ending the climb.
 */
#include "platform/ui/rect_transform.h"

#include "platform/scene/game_object.h"
#include "platform/ui/canvas.h"

namespace swish {

// ----- Settings ----------------------------------------------------------------

void RectTransform::SetAnchorMin(Vector2 a) {
    // Folding the pending move in here matters on a root canvas: Relayout returns early there, and
    // ApplyCanvasPose would later drop the move.
    Absorb();
    anchorMin_ = a;
    Relayout();
}

void RectTransform::SetAnchorMax(Vector2 a) {
    Absorb();
    anchorMax_ = a;
    Relayout();
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    Absorb();
    anchorMin_ = min;
    anchorMax_ = max;
    Relayout();
}

void RectTransform::SetPivot(Vector2 p) {
    Absorb();
    pivot_ = p;
    Relayout();
}

Vector3 RectTransform::anchoredPosition() const {
    // Both terms are in the parent's units, so an outside move adds one to one: with 5 stored, 10
    // applied and the local x now 17, the result is 12.
    return anchoredPosition_ + (localPosition() - appliedLocal_);
}

void RectTransform::SetAnchoredPosition(Vector3 p) {
    anchoredPosition_ = p;
    appliedLocal_ = localPosition();  // the new value replaces any pending move
    Relayout();
}

void RectTransform::SetSizeDelta(Vector2 s) {
    Absorb();
    sizeDelta_ = s;
    Relayout();
}

// offsetMin = own min corner − anchor box min corner, offsetMax likewise for the
// max corners; both follow from sizeDelta and the anchored position:
//   offsetMin = anchoredPosition − sizeDelta · pivot
//   offsetMax = anchoredPosition + sizeDelta · (1 − pivot)
Vector2 RectTransform::offsetMin() const {
    const Vector3 a = anchoredPosition();
    return {a.x - sizeDelta_.x * pivot_.x, a.y - sizeDelta_.y * pivot_.y};
}

Vector2 RectTransform::offsetMax() const {
    const Vector3 a = anchoredPosition();
    return {a.x + sizeDelta_.x * (1.0f - pivot_.x), a.y + sizeDelta_.y * (1.0f - pivot_.y)};
}

void RectTransform::SetOffsetMin(Vector2 offset) {
    // The opposite corner must be read before sizeDelta_ changes, since it is derived from it.
    // With pivot 0.5, size delta 100 and position 0 the corners are -50 and 50; an offset of -30
    // gives size delta 80 and position -30 + 40 = 10, which leaves the max corner at 10 + 40 = 50.
    const Vector2 max = offsetMax();
    const Vector3 a = anchoredPosition();
    // Written directly, so that the layout runs once, in SetAnchoredPosition, with size and
    // position already matching.
    sizeDelta_ = max - offset;
    SetAnchoredPosition({offset.x + sizeDelta_.x * pivot_.x, offset.y + sizeDelta_.y * pivot_.y, a.z});
}

void RectTransform::SetOffsetMax(Vector2 offset) {
    const Vector2 min = offsetMin();
    const Vector3 a = anchoredPosition();
    sizeDelta_ = offset - min;
    SetAnchoredPosition({min.x + sizeDelta_.x * pivot_.x, min.y + sizeDelta_.y * pivot_.y, a.z});
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    const Rect outer = RectOf(parent());
    Absorb();
    // Solves SizeIn for sizeDelta: in a parent 400 wide with anchors 0 and 1, a size of 300 needs
    // 300 - 400 = -100.
    if (axis == Axis::Horizontal)
        sizeDelta_.x = size - outer.width * (anchorMax_.x - anchorMin_.x);
    else
        sizeDelta_.y = size - outer.height * (anchorMax_.y - anchorMin_.y);
    Relayout();
}

// ----- Layout ------------------------------------------------------------------

Vector2 RectTransform::SizeIn(const Rect& parentRect) const {
    return {parentRect.width * (anchorMax_.x - anchorMin_.x) + sizeDelta_.x,
            parentRect.height * (anchorMax_.y - anchorMin_.y) + sizeDelta_.y};
}

Vector3 RectTransform::LocalPositionIn(const Rect& parentRect) const {
    const Vector2 boxMin{parentRect.x + parentRect.width * anchorMin_.x, parentRect.y + parentRect.height * anchorMin_.y};
    const Vector2 boxSize{parentRect.width * (anchorMax_.x - anchorMin_.x),
                          parentRect.height * (anchorMax_.y - anchorMin_.y)};
    // Goes through the accessor so that a move not yet absorbed is included. For a parent rect
    // from -200 to 200, anchors 0.25 and 0.75, pivot 0 and position 10, x is -100 + 0 + 10 = -90.
    const Vector3 a = anchoredPosition();
    return {boxMin.x + boxSize.x * pivot_.x + a.x, boxMin.y + boxSize.y * pivot_.y + a.y, a.z};
}

void RectTransform::ApplyLayout(const Rect& parentRect) {
    // Must come before SetLocalPosition, which overwrites the only trace of an outside move.
    Absorb();
    const Vector3 p = LocalPositionIn(parentRect);
    SetLocalPosition(p);
    // Marks the written position as accounted for; otherwise the next Absorb would add the
    // layout's own step to the anchored position.
    appliedLocal_ = p;
}

// Leaves anchoredPosition_ as it was and sets appliedLocal_ to the canvas position, so the
// canvas's placement is never mistaken for a move. An outside move still pending at this point is
// discarded.
void RectTransform::ApplyCanvasPose(const Vector3& position, float scale) {
    SetLocalPosition(position);
    SetLocalRotation(Quaternion::identity());
    SetLocalScale({scale, scale, 1.0f});
    appliedLocal_ = position;
}

void RectTransform::Absorb() {
    // The sum has to be taken before appliedLocal_ is updated, because anchoredPosition() reads
    // it. A second call in a row adds nothing.
    anchoredPosition_ = anchoredPosition();
    appliedLocal_ = localPosition();
}

void RectTransform::Relayout() {
    if (Canvas::RootCanvasAt(this)) return;  // the canvas places itself at the next pass
    ApplyLayout(RectOf(parent()));
}

Rect RectTransform::rect() const {
    if (const Canvas* canvas = Canvas::RootCanvasAt(this)) return canvas->rect();
    // Recurses through RectOf up the chain of rect parents, so the size follows a parent's change
    // before any layout pass runs. A size of 200 by 100 with pivot (0.5, 0) gives x from -100 to
    // 100 and y from 0 to 100.
    const Vector2 size = SizeIn(RectOf(parent()));
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

Rect RectTransform::RectOf(const Transform* t) {
    // The cast also yields null for a null t. In the empty rect returned then, anchors have no
    // effect and a child's size is its sizeDelta.
    if (const auto* rt = dynamic_cast<const RectTransform*>(t)) return rt->rect();
    return {};
}

Matrix4x4 RectTransform::LocalToScreen(const Transform* t) {
    if (const Canvas* canvas = Canvas::RootCanvasAt(t)) return canvas->localToScreenMatrix();
    const Transform* parent = t->parent();
    const auto* rt = dynamic_cast<const RectTransform*>(t);
    // Recomputed rather than read from the Transform, so the matrix is right even when a parent
    // was resized after the last layout. t itself must not be null.
    const Vector3 position = rt ? rt->LocalPositionIn(RectOf(parent)) : t->localPosition();
    const Matrix4x4 local = Matrix4x4::TRS(position, t->localRotation(), t->localScale());
    return parent ? LocalToScreen(parent) * local : local;
}

// ----- Screen queries --------------------------------------------------------------

void RectTransform::GetWorldCorners(Vector3 corners[4]) const {
    const Rect r = rect();
    const Matrix4x4 m = LocalToScreen(this);
    corners[0] = m.MultiplyPoint3x4({r.xMin(), r.yMin(), 0.0f});
    corners[1] = m.MultiplyPoint3x4({r.xMin(), r.yMax(), 0.0f});
    corners[2] = m.MultiplyPoint3x4({r.xMax(), r.yMax(), 0.0f});
    corners[3] = m.MultiplyPoint3x4({r.xMax(), r.yMin(), 0.0f});
}

Rect RectTransform::ScreenRect() const {
    Vector3 c[4];
    GetWorldCorners(c);
    // All four corners are compared because rotation or a negative scale can make any of them the
    // extreme one.
    Vector2 lo{c[0].x, c[0].y}, hi = lo;
    for (const Vector3& p : c) {
        lo = Vector2::Min(lo, {p.x, p.y});
        hi = Vector2::Max(hi, {p.x, p.y});
    }
    return Rect::MinMax(lo, hi);
}

bool RectTransform::ScreenPointToLocal(Vector2 screenPoint, Vector2& local) const {
    const Matrix4x4 m = LocalToScreen(this);
    // Only the x-y part matters: the interface is seen straight on.
    const float det = m(0, 0) * m(1, 1) - m(0, 1) * m(1, 0);
    if (Mathf::Abs(det) < 1e-12f) return false;
    const float dx = screenPoint.x - m(0, 3), dy = screenPoint.y - m(1, 3);
    // Inverse of the 2 by 2 part applied to the offset from the origin. With scale 2 and origin
    // (100, 50), the point (140, 70) gives offsets 40 and 20, det 4, and local (20, 10).
    local = {(m(1, 1) * dx - m(0, 1) * dy) / det, (m(0, 0) * dy - m(1, 0) * dx) / det};
    return true;
}

bool RectTransform::ContainsScreenPoint(Vector2 screenPoint) const {
    Vector2 local;
    // The order matters: local is only set when the mapping could be inverted.
    return ScreenPointToLocal(screenPoint, local) && rect().Contains(local);
}

}  // namespace swish
