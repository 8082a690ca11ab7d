#include "platform/ui/ui_image.h"

#include <array>
#include <vector>

#include "platform/ui/rect_transform.h"

namespace swish {

namespace {

// Texture coordinates across the sprite's rect: fx, fy are fractions of the
// rect from its bottom-left corner (v runs down the texture, so bottom is vMax).
struct UvFrame {
    Vector2 uvMin{0.0f, 0.0f};  // top-left corner
    Vector2 uvMax{1.0f, 1.0f};  // bottom-right corner
    Vector2 At(float fx, float fy) const {
        return {Mathf::LerpUnclamped(uvMin.x, uvMax.x, fx), Mathf::LerpUnclamped(uvMax.y, uvMin.y, fy)};
    }
};

UvFrame FrameOf(const Sprite* sprite) {
    if (!sprite || !sprite->texture) return {};
    return {sprite->uvMin(), sprite->uvMax()};
}

// The part of `box` between the fractions f0 and f1 (from its bottom-left corner).
Rect SubBox(const Rect& box, Vector2 f0, Vector2 f1) {
    return {box.x + box.width * f0.x, box.y + box.height * f0.y, box.width * (f1.x - f0.x),
            box.height * (f1.y - f0.y)};
}

}  // namespace

void UiImage::SetNativeSize() {
    RectTransform* rt = rectTransform();
    if (!rt || !sprite) return;
    const Rect parent = RectTransform::RectOf(rt->parent());
    const Vector2 anchorSpan = rt->anchorMax() - rt->anchorMin();
    // Size = anchor box + sizeDelta, so sizeDelta = native size − anchor box.
    rt->SetSizeDelta({sprite->rect.w - parent.width * anchorSpan.x, sprite->rect.h - parent.height * anchorSpan.y});
}

void UiImage::Populate(const Rect& rect, float pixelsPerUnit, UiGeometry& out) {
    (void)pixelsPerUnit;
    out.texture = sprite ? sprite->texture : nullptr;
    if (rect.width <= 0.0f || rect.height <= 0.0f) return;
    if (type == Type::Sliced) {
        PopulateSliced(rect, out);
        return;
    }
    const Rect box = preserveAspect ? AspectBox(rect) : rect;
    if (type == Type::Filled) {
        if (fillMethod == FillMethod::Radial360)
            PopulateRadialFill(box, out);
        else
            PopulateLinearFill(box, out);
        return;
    }
    const UvFrame uv = FrameOf(sprite.get());
    out.AddQuad(box, uv.At(0, 0), uv.At(1, 1), color);
}

// The largest box of the sprite's proportions inside `rect`; the spare room is
// shared out by the pivot, as the rect itself would grow about it.
Rect UiImage::AspectBox(const Rect& rect) const {
    if (!sprite || sprite->rect.w <= 0.0f || sprite->rect.h <= 0.0f) return rect;
    const Vector2 pivot = rectTransform() ? rectTransform()->pivot() : Vector2{0.5f, 0.5f};
    const float spriteAspect = sprite->rect.w / sprite->rect.h;
    Rect box = rect;
    if (spriteAspect > rect.width / rect.height) {
        box.height = rect.width / spriteAspect;
        box.y += (rect.height - box.height) * pivot.y;
    } else {
        box.width = rect.height * spriteAspect;
        box.x += (rect.width - box.width) * pivot.x;
    }
    return box;
}

// Nine quads on the grid cut by the borders. Border widths in layout units are
// texture pixels / pixelsPerUnitMultiplier; when two opposite borders would
// overlap they shrink by the same factor to meet.
void UiImage::PopulateSliced(const Rect& rect, UiGeometry& out) const {
    const UvFrame uv = FrameOf(sprite.get());
    const Vector4 b = sprite ? sprite->border : Vector4{};
    if (!sprite || !sprite->texture || (b.x <= 0 && b.y <= 0 && b.z <= 0 && b.w <= 0) || sprite->rect.w <= 0 ||
        sprite->rect.h <= 0) {
        out.AddQuad(rect, uv.At(0, 0), uv.At(1, 1), color);
        return;
    }
    const float perUnit = pixelsPerUnitMultiplier > 0.0f ? pixelsPerUnitMultiplier : 1.0f;
    float left = b.x / perUnit, bottom = b.y / perUnit, right = b.z / perUnit, top = b.w / perUnit;
    if (left + right > rect.width) {
        const float k = rect.width / (left + right);
        left *= k;
        right *= k;
    }
    if (bottom + top > rect.height) {
        const float k = rect.height / (bottom + top);
        bottom *= k;
        top *= k;
    }
    // Grid lines as fractions of the rect (positions) and of the sprite (texture).
    const std::array<float, 4> px{0.0f, left / rect.width, 1.0f - right / rect.width, 1.0f};
    const std::array<float, 4> py{0.0f, bottom / rect.height, 1.0f - top / rect.height, 1.0f};
    const std::array<float, 4> tx{0.0f, b.x / sprite->rect.w, 1.0f - b.z / sprite->rect.w, 1.0f};
    const std::array<float, 4> ty{0.0f, b.y / sprite->rect.h, 1.0f - b.w / sprite->rect.h, 1.0f};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i)
            out.AddQuad(SubBox(rect, {px[i], py[j]}, {px[i + 1], py[j + 1]}), uv.At(tx[i], ty[j]),
                        uv.At(tx[i + 1], ty[j + 1]), color);
}

void UiImage::PopulateLinearFill(const Rect& box, UiGeometry& out) const {
    const float a = Mathf::Clamp01(fillAmount);
    if (a <= 0.0f) return;
    Vector2 f0{0.0f, 0.0f}, f1{1.0f, 1.0f};
    if (fillMethod == FillMethod::Horizontal) {
        if (fillOrigin == FillOrigin::Right) f0.x = 1.0f - a; else f1.x = a;
    } else {
        if (fillOrigin == FillOrigin::Top) f0.y = 1.0f - a; else f1.y = a;
    }
    const UvFrame uv = FrameOf(sprite.get());
    out.AddQuad(SubBox(box, f0, f1), uv.At(f0.x, f0.y), uv.At(f1.x, f1.y), color);
}

// The wedge is built for the plain case (from the top, clockwise) in the
// rect's normalised square [−1, 1]², where the sweep angle θ = 360° · fill
// runs from +y towards +x; its outline is the centre, the top middle, each
// corner the sweep has passed (at 45°, 135°, 225°, 315°) and the point where
// the ray at θ leaves the square. Other origins and the anticlockwise sense
// are a mirror and a quarter turn of that outline.
void UiImage::PopulateRadialFill(const Rect& box, UiGeometry& out) const {
    const float a = Mathf::Clamp01(fillAmount);
    if (a <= 0.0f) return;
    const float sweep = a * 360.0f;
    struct Corner {
        Vector2 p;
        float angle;
    };
    static constexpr Corner kCorners[] = {{{1, 1}, 45}, {{1, -1}, 135}, {{-1, -1}, 225}, {{-1, 1}, 315}};
    std::vector<Vector2> outline{{0.0f, 1.0f}};
    for (const Corner& c : kCorners)
        if (c.angle < sweep) outline.push_back(c.p);
    if (a >= 1.0f) {
        outline.push_back({0.0f, 1.0f});
    } else {
        const float theta = sweep * Mathf::Deg2Rad;
        const Vector2 d{Mathf::Sin(theta), Mathf::Cos(theta)};
        outline.push_back(d / Mathf::Max(Mathf::Abs(d.x), Mathf::Abs(d.y)));
    }

    const FillOrigin origin = fillOrigin == FillOrigin::Default ? FillOrigin::Top : fillOrigin;
    auto place = [&](Vector2 p) {
        if (!fillClockwise) p.x = -p.x;
        switch (origin) {
            case FillOrigin::Right: p = {p.y, -p.x}; break;   // a quarter turn clockwise
            case FillOrigin::Bottom: p = {-p.x, -p.y}; break;
            case FillOrigin::Left: p = {-p.y, p.x}; break;
            default: break;
        }
        return p;
    };
    const UvFrame uv = FrameOf(sprite.get());
    auto vertex = [&](Vector2 p) {
        const Vector2 f{(p.x + 1.0f) * 0.5f, (p.y + 1.0f) * 0.5f};
        return UiVertex{{box.x + box.width * f.x, box.y + box.height * f.y}, uv.At(f.x, f.y), color};
    };
    const UiVertex centre = vertex({0.0f, 0.0f});
    for (size_t i = 0; i + 1 < outline.size(); ++i)
        out.AddTriangle(centre, vertex(place(outline[i])), vertex(place(outline[i + 1])));
}

}  // namespace swish
