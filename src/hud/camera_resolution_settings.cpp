/*
 * Start picks a preset from the screen's pixel size and applies it once, so a later change of size
 * does not move the camera.
 */
#include "hud/camera_resolution_settings.h"

#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"

namespace swish {

CameraResolutionSettings::Preset CameraResolutionSettings::PresetFor(int w, int h) {
    // 1080 × 1920 stops here as HD, 1080 × 2400 matches the next test as FHD, and 1080 × 2600
    // falls through to HD.
    if (w <= 1400 && h <= 2000) return Preset::HD;
    if (w <= 1400 && h > 2000 && h <= 2500) return Preset::FHD;
    return Preset::HD;
}

void CameraResolutionSettings::Start() {
    if (PresetFor(Screen::width(), Screen::height()) == Preset::FHD) FHD();
    else HD();
}

void CameraResolutionSettings::HD() {
    // World position but local angles: a rotated parent still turns the view.
    transform()->SetPosition(HDPosition);
    transform()->SetLocalEulerAngles(HDRotation);
    if (Camera* camera = GetComponent<Camera>(); camera && HDFieldOfView > 0.0f) camera->fieldOfView = HDFieldOfView;
}

void CameraResolutionSettings::FHD() {
    transform()->SetPosition(FHDPosition);
    transform()->SetLocalEulerAngles(FHDRotation);
    if (Camera* camera = GetComponent<Camera>(); camera && FHDFieldOfView > 0.0f) camera->fieldOfView = FHDFieldOfView;
}

}  // namespace swish
