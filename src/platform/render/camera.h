#pragma once
// The eye the world is drawn from: a perspective camera looking along its
// object's forward (+z) axis, with x to the right and y up on screen.
//
// The main camera is the active, enabled Camera on the active object tagged
// "MainCamera" in the active scene. WorldToScreenPoint and ScreenPointToRay use
// exactly the matrices the renderer draws with and Screen's size in pixels, so a
// ray cast through a drawn pixel hits what is drawn there, with or without a window.

#include <memory>

#include "platform/math/color.h"
#include "platform/math/matrix4x4.h"
#include "platform/math/ray.h"
#include "platform/math/vector2.h"
#include "platform/math/vector3.h"
#include "platform/render/texture.h"
#include "platform/scene/component.h"

namespace swish {

class Scene;

class Camera : public Component {
public:
    static constexpr const char* kMainCameraTag = "MainCamera";

    float fieldOfView = 60.0f;    // vertical, degrees
    float nearClipPlane = 0.3f;   // metres along forward
    float farClipPlane = 500.0f;  // metres along forward
    Color backgroundColor = Color::FromHex(0x7EC8F0);
    // Optional picture stretched over the whole screen behind the world (the sky
    // gradient); drawn instead of the plain background colour.
    std::shared_ptr<Texture> backgroundTexture;
    bool enabled = true;

    // The main camera of the active scene; nullptr when there is none (or no engine).
    static Camera* main();
    // The main camera of a given scene.
    static Camera* MainOf(const Scene& scene);

    // Width / height of the screen in pixels.
    static float screenAspect();
    // View space → clip space for a screen of this aspect (width / height).
    Matrix4x4 projectionMatrix(float aspect) const;
    Matrix4x4 projectionMatrix() const { return projectionMatrix(screenAspect()); }
    // World → view space: the inverse of the camera's position and rotation (its
    // scale is ignored). View space keeps the world's handedness: forward is +z.
    Matrix4x4 worldToCameraMatrix() const;
    // World → clip space, as drawn.
    Matrix4x4 viewProjectionMatrix() const { return projectionMatrix() * worldToCameraMatrix(); }

    // x, y: pixels from the bottom-left corner of the screen; z: distance in
    // metres along the camera's forward axis (negative behind the camera).
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    // x, y in [0, 1] from the bottom-left corner; z as above.
    Vector3 WorldToViewportPoint(const Vector3& world) const;
    // The world point at screen pixel (x, y), `screen.z` metres along forward.
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    // The ray from the near plane through screen pixel (x, y) (z is ignored), unit direction.
    Ray ScreenPointToRay(const Vector3& screen) const;
    Ray ScreenPointToRay(const Vector2& screen) const { return ScreenPointToRay(Vector3{screen.x, screen.y, 0}); }
};

}  // namespace swish
