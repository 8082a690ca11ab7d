#pragma once
// src/hoop/hoop_color_panel.h: the colour flash of a hoop's board on a player's basket.
//
// A flash picks a colour from the palette, jumps to half the peak alpha, rises
// to the peak and falls back to clear, at `flashMultiplier` alpha per second
// both ways. It writes the panel's shared material in place, so every renderer
// sharing that material flashes along.

#include <memory>
#include <vector>

#include "platform/math/color.h"
#include "platform/render/material.h"
#include "platform/scene/behaviour.h"

namespace swish {

class HoopColorPanel : public Behaviour {
public:
    // ----- Scene settings -----
    float flashMultiplier = 20.0f;     // alpha per second, up and down; at least 1
    float maxOpaque = 1.0f;            // 0 to 1: peak alpha of a flash
    std::vector<Color> colors;         // the palette; its last entry is never drawn
    bool test = false;                 // developer switch: flash whenever idle; cleared when a flash ends

    // ----- Run-time state -----
    std::shared_ptr<Material> m;       // the panel's first shared material
    bool animate = false;              // a flash is running
    int index = 0;                     // the palette index of the current flash
    Color selected;                    // the flash colour; its alpha follows `a`
    float a = 0.0f;                    // current alpha
    bool increase = true;              // rising phase

    // Starts a flash unless one is running (or the palette is empty).
    void AnimateColor();

protected:
    void Start() override;
    void Update() override;
};

}  // namespace swish
