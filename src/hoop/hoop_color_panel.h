#pragma once
// src/hoop/hoop_color_panel.h: the colour flash of a hoop's panel after a player's basket.
//
// Only what the ball judge calls so far (starting a flash); the flash's rise and
// fall on the panel's material join this class with the hoop effects.

#include <memory>
#include <vector>

#include "platform/math/color.h"
#include "platform/math/random.h"
#include "platform/render/material.h"
#include "platform/scene/behaviour.h"

namespace swish {

class HoopColorPanel : public Behaviour {
public:
    float flashMultiplier = 20.0f;     // alpha change per second, up and down (at least 1)
    float maxOpaque = 1.0f;            // peak alpha of a flash, 0 to 1
    std::vector<Color> colors;         // the palette a flash colour is drawn from
    bool test = false;                 // developer switch: keep flashing while set
    std::shared_ptr<Material> m;       // the panel's first shared material
    bool animate = false;              // a flash is running
    int index = 0;                     // the palette entry of the current flash
    Color selected;                    // the flash colour; its alpha follows `a`
    float a = 0.0f;                    // current alpha
    bool increase = true;              // the flash is rising

    // Starts a flash unless one is running. The draw leaves out the palette's
    // last colour (a one-colour palette flashes its only colour).
    void AnimateColor() {
        if (animate) return;
        const int n = int(colors.size());
        if (n == 0) return;
        index = Random::Range(0, n - 1);
        a = maxOpaque * 0.5f;
        increase = true;
        selected = colors[size_t(index)];
        selected.a = 0.0f;
        animate = true;
    }
};

}  // namespace swish
