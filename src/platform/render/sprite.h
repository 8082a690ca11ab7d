#pragma once

// A piece of a texture that the 2D interface or a sprite renderer draws: which
// texture, which rectangle of it, and the point it is placed and turned about.

#include <memory>
#include <utility>

#include "platform/math/vector2.h"
#include "platform/math/vector4.h"
#include "platform/render/texture.h"

namespace swish {

class Sprite {
public:
    // A rectangle in texture pixels, (x, y) its top-left corner, y down from row 0.
    struct Rect {
        float x = 0.0f;
        float y = 0.0f;
        float w = 0.0f;
        float h = 0.0f;
    };

    std::shared_ptr<Texture> texture;
    Rect rect;
    // The sprite's own origin as a fraction of the rect: (0, 0) its bottom-left
    // corner, (1, 1) its top-right, (0.5, 0.5) the middle, the way the interface
    // measures from the bottom-left.
    Vector2 pivot{0.5f, 0.5f};
    // Nine-slice borders in texture pixels (x left, y bottom, z right, w top) that
    // keep their size when the sprite is stretched; all zero for a plain picture.
    Vector4 border{0.0f, 0.0f, 0.0f, 0.0f};

    // The whole texture as one sprite, pivot in the middle.
    static std::shared_ptr<Sprite> FromTexture(std::shared_ptr<Texture> tex) {
        auto sprite = std::make_shared<Sprite>();
        if (tex) sprite->rect = Rect{0.0f, 0.0f, static_cast<float>(tex->width()), static_cast<float>(tex->height())};
        sprite->texture = std::move(tex);
        return sprite;
    }

    // Texture coordinates of the rect's top-left (uvMin) and bottom-right (uvMax)
    // corners, in the convention of texture.h (v = 0 at row 0).
    Vector2 uvMin() const {
        return texture && texture->width() > 0 && texture->height() > 0
                   ? Vector2{rect.x / texture->width(), rect.y / texture->height()}
                   : Vector2{0.0f, 0.0f};
    }
    Vector2 uvMax() const {
        return texture && texture->width() > 0 && texture->height() > 0
                   ? Vector2{(rect.x + rect.w) / texture->width(), (rect.y + rect.h) / texture->height()}
                   : Vector2{1.0f, 1.0f};
    }
};

}  // namespace swish
