#pragma once
// Draws a polyline as a ribbon that always turns its face to the camera: aim
// guides, trajectory previews, streaks. Width and colour run from the first point
// to the last.

#include <memory>
#include <vector>

#include "platform/math/color.h"
#include "platform/math/vector3.h"
#include "platform/render/drawable.h"
#include "platform/render/material.h"
#include "platform/render/texture.h"

namespace swish {

class LineRenderer : public Drawable {
public:
    std::vector<Vector3> positions;
    bool useWorldSpace = true;           // false: positions are in the object's local space
    float startWidth = 0.1f;             // metres
    float endWidth = 0.1f;
    Color startColor = Color::white();
    Color endColor = Color::white();
    std::shared_ptr<Texture> texture;    // optional; u runs along the line 0 → 1, v across
    BlendMode blend = BlendMode::Alpha;

    int positionCount() const { return int(positions.size()); }
    void SetPositions(std::vector<Vector3> points) { positions = std::move(points); }
    void SetPosition(int index, const Vector3& p) { positions.at(size_t(index)) = p; }
    void SetWidth(float w) { startWidth = endWidth = w; }
    void SetColor(Color c) { startColor = endColor = c; }

    void Collect(RenderList& list) override;
};

}  // namespace swish
