#pragma once
// What the 2D interface hands to the renderer each frame: textured, coloured
// triangles in screen pixels (origin at the bottom-left corner), in drawing
// order, each batch with an optional clipping rectangle.

#include <memory>
#include <vector>

#include "platform/math/color.h"
#include "platform/math/vector2.h"

namespace swish {

class Texture;

struct UiVertex {
    Vector2 position;  // screen pixels from the bottom-left corner
    Vector2 uv;        // texture coordinates (v = 0 at the texture's top row)
    Color color;       // multiplies the texture (premultiplied alpha is not used)
};

// Scissor rectangle in screen pixels from the bottom-left corner.
struct ClipRect {
    float x = 0, y = 0, width = 0, height = 0;
    bool enabled = false;
};

struct UiBatch {
    std::shared_ptr<Texture> texture;  // nullptr: plain colour
    ClipRect clip;
    std::vector<UiVertex> vertices;    // a triangle list: every three make one triangle
};

struct UiDrawList {
    std::vector<UiBatch> batches;
    void Clear() { batches.clear(); }
};

}  // namespace swish
