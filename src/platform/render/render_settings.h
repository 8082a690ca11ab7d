#pragma once
// Lighting and fog that belong to a whole scene: the ambient colour every lit
// surface gets, and a distance fog that fades far hoops into the horizon.
//
// One per scene, made on first use: RenderSettings::Of(scene).ambientLight = ...

#include "platform/math/color.h"
#include "platform/scene/scene.h"

namespace swish {

class RenderSettings : public SceneSystem {
public:
    explicit RenderSettings(Scene&) {}
    static RenderSettings& Of(Scene& scene) { return scene.GetSystem<RenderSettings>(); }

    // Light that reaches every lit surface from all sides (no light at all shows only this).
    Color ambientLight = Color{0.55f, 0.55f, 0.6f, 1.0f};
    // Linear fog by depth (metres along the camera's forward axis): none before
    // fogStart, all fogColor from fogEnd on.
    bool fog = false;
    Color fogColor = Color{0.8f, 0.9f, 1.0f, 1.0f};
    float fogStart = 30.0f;
    float fogEnd = 90.0f;
};

}  // namespace swish
