#pragma once
// Draws a sprite as a flat picture in the world: a quad in the object's local XY
// plane (facing −z, towards the default camera), or turned to face the camera.
// Always blended (sprites have soft edges) and unlit.

#include <memory>

#include "platform/math/color.h"
#include "platform/math/vector2.h"
#include "platform/render/drawable.h"
#include "platform/render/material.h"
#include "platform/render/sprite.h"

namespace swish {

class SpriteRenderer : public Drawable {
public:
    SpriteRenderer() = default;
    explicit SpriteRenderer(std::shared_ptr<Sprite> s, Color c = Color::white()) : sprite(std::move(s)), color(c) {}

    std::shared_ptr<Sprite> sprite;      // nothing is drawn without one
    Color color = Color::white();        // multiplies the picture
    float pixelsPerUnit = 100.0f;        // sprite pixels per metre
    Vector2 size{0.0f, 0.0f};            // metres; (0, 0): the sprite's pixel size / pixelsPerUnit
    bool flipX = false;
    bool flipY = false;
    bool billboard = false;              // true: always faces the camera, upright on screen
    BlendMode blend = BlendMode::Alpha;

    // The quad's size in metres before the object's scale.
    Vector2 worldSize() const;

    void Collect(RenderList& list) override;
};

}  // namespace swish
