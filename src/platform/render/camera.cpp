/*
 * Finds the scene's main camera and converts points between world, viewport and screen pixels. The
 * forward path runs world to view to clip to viewport to pixels; the way back inverts those steps
 * by hand instead of inverting a matrix. Both directions carry z as metres of view depth, so a
 * result of WorldToScreenPoint can be handed to ScreenToWorldPoint.
 */
#include "platform/render/camera.h"

#include "platform/input/input.h"
#include "platform/math/vector4.h"
#include "platform/scene/engine.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"

namespace swish {

Camera* Camera::main() {
    if (!Engine::exists()) return nullptr;
    return MainOf(Engine::current().activeScene());
}

Camera* Camera::MainOf(const Scene& scene) {
    // Only the one object this lookup returns is searched; if its cameras are all disabled, the
    // result is null.
    GameObject* o = scene.FindWithTag(kMainCameraTag);
    if (!o) return nullptr;
    for (Camera* c : o->GetComponents<Camera>())
        if (c->enabled) return c;
    return nullptr;
}

float Camera::screenAspect() {
    const int h = Screen::height();
    return h > 0 ? float(Screen::width()) / float(h) : 1.0f;
}

Matrix4x4 Camera::projectionMatrix(float aspect) const {
    return Matrix4x4::Perspective(fieldOfView, aspect, nearClipPlane, farClipPlane);
}

Matrix4x4 Camera::worldToCameraMatrix() const {
    // Inverse of T·R: R⁻¹ · T⁻¹, a rigid motion, so no general inverse is needed.
    const Transform* t = transform();
    const Quaternion inv = Quaternion::Inverse(t->rotation());
    Matrix4x4 view = Matrix4x4::Rotate(inv);
    const Vector3 p = inv * t->position();
    // Elements 12 to 14 hold the translation. An unrotated camera at z = -10 gets m[14] = 10, so
    // the world origin lies 10 metres ahead.
    view.m[12] = -p.x;
    view.m[13] = -p.y;
    view.m[14] = -p.z;
    return view;
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
    const Vector3 viewPoint = worldToCameraMatrix().MultiplyPoint3x4(world);
    const Vector4 clip = projectionMatrix() * Vector4::Point(viewPoint);
    // clip.w is the view depth; at the camera's own plane the point has no screen position.
    const float w = clip.w != 0.0f ? clip.w : 1e-20f;
    return Vector3{(clip.x / w + 1.0f) * 0.5f, (clip.y / w + 1.0f) * 0.5f, viewPoint.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    const Vector3 v = WorldToViewportPoint(world);
    return Vector3{v.x * float(Screen::width()), v.y * float(Screen::height()), v.z};
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
    // Undo the projection by hand: a pixel and a view depth fix the view-space point.
    const Matrix4x4 proj = projectionMatrix();
    const float ndcX = screen.x / float(Screen::width()) * 2.0f - 1.0f;
    const float ndcY = screen.y / float(Screen::height()) * 2.0f - 1.0f;
    // Projection multiplied by proj(0, 0) and divided by depth, so this does the reverse. With
    // proj(1, 1) = 2, ndcY = 1 at depth 10 gives y = 5.
    const Vector3 viewPoint{ndcX * screen.z / proj(0, 0), ndcY * screen.z / proj(1, 1), screen.z};
    const Transform* t = transform();
    return t->position() + t->rotation() * viewPoint;
}

Ray Camera::ScreenPointToRay(const Vector3& screen) const {
    const Vector3 nearPoint = ScreenToWorldPoint(Vector3{screen.x, screen.y, nearClipPlane});
    // The same pixel one metre deeper, so the difference cannot be zero when normalised.
    const Vector3 farPoint = ScreenToWorldPoint(Vector3{screen.x, screen.y, nearClipPlane + 1.0f});
    Ray ray;
    ray.origin = nearPoint;
    ray.direction = (farPoint - nearPoint).normalized();
    return ray;
}

}  // namespace swish
