#pragma once
// src/hud/rotating_menu_asset.h: turns a decorative object slowly and steadily,
// 20 degrees a second about its own z axis, the negative way.

#include "platform/scene/behaviour.h"

namespace swish {

class RotatingMenuAsset : public Behaviour {
public:
    static constexpr float kDegreesPerSecond = 20.0f;

protected:
    void Update() override;
};

}  // namespace swish
