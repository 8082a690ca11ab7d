#pragma once
// Clips the graphics below it (not its own) to its rect, shrunk by the padding
// insets in layout units: x left, y bottom, z right, w top (negative values
// grow it). The clip is the screen box around that rect, nested masks
// intersect, and the pointer cannot reach clipped-away parts.

#include "platform/math/vector4.h"
#include "platform/scene/behaviour.h"

namespace swish {

class RectMask2D : public Behaviour {
public:
    Vector4 padding{0.0f, 0.0f, 0.0f, 0.0f};

protected:
    void OnAttached() override;
    void OnDetached() override;
};

}  // namespace swish
