#pragma once
// The scene's sun: one directional light shining along its object's forward (+z) axis.
//
// A scene is lit by its first active, enabled Light plus the ambient colour of
// its RenderSettings. Lit materials take colour · (ambient + light · max(0, n·l))
// per vertex, which keeps the flat arcade look cheap under a software renderer.

#include "platform/math/color.h"
#include "platform/math/vector3.h"
#include "platform/scene/component.h"

namespace swish {

class Light : public Component {
public:
    Color color = Color::white();
    float intensity = 0.6f;  // multiplies colour; ambient + intensity near 1 keeps lit faces at full colour
    bool enabled = true;

    // The direction the light travels, in world space (its object's forward).
    Vector3 direction() const;

protected:
    void OnAttached() override;
    void OnDetached() override;
};

}  // namespace swish
