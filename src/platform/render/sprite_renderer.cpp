/*
 * Turns a sprite into one transparent quad in the render list. Collect sizes it, places its
 * corners through the object's matrix or along the camera's axes, and adds them as a single
 * geometry item. The list's view must already be filled in, since billboards read its axes and the
 * item's depth is measured with it.
 */
#include "platform/render/sprite_renderer.h"

#include "platform/render/render_list.h"
#include "platform/scene/transform.h"

namespace swish {

Vector2 SpriteRenderer::worldSize() const {
    // Used only when both sides are positive; (2, 0) falls back to the pixel size.
    if (size.x > 0.0f && size.y > 0.0f) return size;
    if (!sprite || pixelsPerUnit <= 0.0f) return Vector2{0.0f, 0.0f};
    return Vector2{sprite->rect.w / pixelsPerUnit, sprite->rect.h / pixelsPerUnit};
}

void SpriteRenderer::Collect(RenderList& list) {
    if (!sprite) return;
    const Vector2 s = worldSize();
    if (s.x <= 0.0f || s.y <= 0.0f) return;

    // Local corners: the pivot sits at the object's origin.
    const float left = -sprite->pivot.x * s.x, bottom = -sprite->pivot.y * s.y;
    // A 2 by 1 metre sprite with pivot (0.5, 0) runs from -1 to 1 across and 0 to 1 up.
    const float right = left + s.x, top = bottom + s.y;
    Vector3 corner[4];  // bottom-left, bottom-right, top-right, top-left
    const Transform* t = transform();
    if (billboard) {
        const Vector3 origin = t->position();
        const Vector3 scale = t->lossyScale();
        // The object's scale still counts, but its rotation doesn't turn the quad.
        const Vector3 ax = list.view.right * scale.x, ay = list.view.up * scale.y;
        corner[0] = origin + ax * left + ay * bottom;
        corner[1] = origin + ax * right + ay * bottom;
        corner[2] = origin + ax * right + ay * top;
        corner[3] = origin + ax * left + ay * top;
    } else {
        const Matrix4x4 m = t->localToWorldMatrix();
        corner[0] = m.MultiplyPoint3x4(Vector3{left, bottom, 0});
        corner[1] = m.MultiplyPoint3x4(Vector3{right, bottom, 0});
        corner[2] = m.MultiplyPoint3x4(Vector3{right, top, 0});
        corner[3] = m.MultiplyPoint3x4(Vector3{left, top, 0});
    }

    // Texture convention: uvMin is the rect's top-left, uvMax its bottom-right.
    Vector2 uvMin = sprite->uvMin(), uvMax = sprite->uvMax();
    // v grows downwards, so the bottom corners take the larger v until flipY swaps them.
    float u0 = uvMin.x, u1 = uvMax.x, vTop = uvMin.y, vBottom = uvMax.y;
    if (flipX) std::swap(u0, u1);
    if (flipY) std::swap(vTop, vBottom);
    const Vector3 n = -t->forward();
    auto v = [&](int i, float u, float vv) { return RenderVertex{corner[i], n, Vector2{u, vv}, color}; };

    list.BeginGeometry(sprite->texture, blend, true, (corner[0] + corner[2]) * 0.5f, sortingOrder);
    list.AddQuad(v(0, u0, vBottom), v(1, u1, vBottom), v(2, u1, vTop), v(3, u0, vTop));
    list.EndGeometry();
}

}  // namespace swish
