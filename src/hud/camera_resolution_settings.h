#pragma once
// src/hud/camera_resolution_settings.h: places the camera for the screen it starts on.
//
// Two presets, chosen once at start from the screen's size in pixels: FHD for
// narrow tall screens (width up to 1400, height over 2000 up to 2500), HD for
// everything else. A preset places the camera and sets its field of view, so
// that the narrowest screen it serves still shows the whole court.

#include "platform/math/vector3.h"
#include "platform/scene/behaviour.h"

namespace swish {

class CameraResolutionSettings : public Behaviour {
public:
    // ----- Scene settings: world positions and local Euler angles (degrees) -----
    Vector3 HDPosition;
    Vector3 HDRotation;
    Vector3 FHDPosition;
    Vector3 FHDRotation;
    // Vertical fields of view in degrees; 0 leaves the camera's own.
    float HDFieldOfView = 0.0f;
    float FHDFieldOfView = 0.0f;

    enum class Preset { HD, FHD };
    // The preset for a screen of w × h pixels.
    static Preset PresetFor(int w, int h);

protected:
    void Start() override;

private:
    void HD();
    void FHD();
};

}  // namespace swish
