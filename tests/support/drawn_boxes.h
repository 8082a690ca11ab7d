// tests/support/drawn_boxes.h: where on the screen a graphic's triangles
// land, with the real layout and the real typeface: what a person sees of a
// number, a label or an icon, and whether two of them keep clear of each other.
//
//     const Rect coins = testing::DrawnBox(*scene.Find("Value")->GetComponent<Text>());
//     EXPECT_TRUE(testing::KeepClear(coins, testing::DrawnBox(*icon), 1.0f));
#pragma once

#include <algorithm>

#include "platform/math/matrix4x4.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_geometry.h"
#include "platform/ui/ui_system.h"

namespace swish::testing {

// The screen-pixel box around what `g` draws now: a text's letters with their
// outline, an image's picture. Empty when it draws nothing.
inline Rect DrawnBox(Graphic& g) {
    RectTransform* rect = g.rectTransform();
    const Canvas* canvas = rect ? Canvas::RootCanvasOf(rect) : nullptr;
    if (!canvas) return {};
    Ui::ScreenRectOf(rect);  // lays the interface out
    UiGeometry geometry;
    g.Populate(rect->rect(), canvas->scaleFactor(), geometry);
    if (geometry.empty()) return {};
    const Matrix4x4 toScreen = rect->localToScreenMatrix();
    Vector2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
    for (const UiVertex& v : geometry.vertices) {
        const Vector3 p = toScreen.MultiplyPoint3x4({v.position.x, v.position.y, 0.0f});
        lo = Vector2::Min(lo, {p.x, p.y});
        hi = Vector2::Max(hi, {p.x, p.y});
    }
    return Rect::MinMax(lo, hi);
}

// True when the two boxes are at least `gap` pixels apart along x or along y.
inline bool KeepClear(const Rect& a, const Rect& b, float gap) {
    return a.xMax() + gap <= b.x || b.xMax() + gap <= a.x || a.yMax() + gap <= b.y || b.yMax() + gap <= a.y;
}

// True when `inner` lies inside `outer` (edges may touch).
inline bool Within(const Rect& inner, const Rect& outer) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.xMax() <= outer.xMax() && inner.yMax() <= outer.yMax();
}

}  // namespace swish::testing
