#pragma once
// The triangles one graphic shows, in its own rect's layout units, before the
// interface pass places them on the screen.

#include <memory>
#include <vector>

#include "platform/ui/rect.h"
#include "platform/ui/ui_draw_list.h"

namespace swish {

struct UiGeometry {
    std::shared_ptr<Texture> texture;  // nullptr: plain colour
    std::vector<UiVertex> vertices;    // a triangle list

    void Clear() {
        texture.reset();
        vertices.clear();
    }
    bool empty() const { return vertices.empty(); }

    void AddTriangle(const UiVertex& a, const UiVertex& b, const UiVertex& c) {
        vertices.push_back(a);
        vertices.push_back(b);
        vertices.push_back(c);
    }
    // An axis-aligned quad; uvBottomLeft and uvTopRight are the texture
    // coordinates of its bottom-left and top-right corners. Empty boxes add nothing.
    void AddQuad(const Rect& box, Vector2 uvBottomLeft, Vector2 uvTopRight, Color color) {
        if (box.width <= 0.0f || box.height <= 0.0f) return;
        const UiVertex bl{box.min(), uvBottomLeft, color};
        const UiVertex tl{{box.xMin(), box.yMax()}, {uvBottomLeft.x, uvTopRight.y}, color};
        const UiVertex tr{box.max(), uvTopRight, color};
        const UiVertex br{{box.xMax(), box.yMin()}, {uvTopRight.x, uvBottomLeft.y}, color};
        AddTriangle(bl, tl, tr);
        AddTriangle(tr, br, bl);
    }
};

}  // namespace swish
