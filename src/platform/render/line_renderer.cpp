#include "platform/render/line_renderer.h"

#include "platform/render/render_list.h"
#include "platform/scene/transform.h"

namespace swish {

void LineRenderer::Collect(RenderList& list) {
    const size_t n = positions.size();
    if (n < 2) return;

    std::vector<Vector3> p(positions);
    if (!useWorldSpace) {
        const Matrix4x4 m = transform()->localToWorldMatrix();
        for (Vector3& q : p) q = m.MultiplyPoint3x4(q);
    }
    // Fraction of the length at each point: width, colour and u follow it.
    std::vector<float> along(n, 0.0f);
    for (size_t i = 1; i < n; ++i) along[i] = along[i - 1] + Vector3::Distance(p[i - 1], p[i]);
    const float length = along.back();
    for (float& a : along) a = length > 0.0f ? a / length : 0.0f;

    // Each point gets a sideways offset perpendicular to both the line and the
    // view direction, half the width on each side.
    std::vector<RenderVertex> left(n), right(n);
    Vector3 lastSide = list.view.right;
    for (size_t i = 0; i < n; ++i) {
        const Vector3 tangent = (p[i + 1 < n ? i + 1 : i] - p[i > 0 ? i - 1 : i]).normalized();
        const Vector3 toEye = (list.view.position - p[i]).normalized();
        Vector3 side = Vector3::Cross(tangent, toEye).normalized();
        if (side == Vector3::zero()) side = lastSide;  // the line points straight at the camera
        lastSide = side;
        const float half = 0.5f * Mathf::Lerp(startWidth, endWidth, along[i]);
        const Color c = Color::Lerp(startColor, endColor, along[i]);
        left[i] = RenderVertex{p[i] - side * half, toEye, Vector2{along[i], 0.0f}, c};
        right[i] = RenderVertex{p[i] + side * half, toEye, Vector2{along[i], 1.0f}, c};
    }

    list.BeginGeometry(texture, blend, true, (p.front() + p.back()) * 0.5f, sortingOrder);
    for (size_t i = 0; i + 1 < n; ++i) list.AddQuad(left[i], right[i], right[i + 1], left[i + 1]);
    list.EndGeometry();
}

}  // namespace swish
