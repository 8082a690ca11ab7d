/*
 * AnimateColor only sets up the state of a flash; Update then moves the alpha up and down frame by
 * frame and writes the result to the material cached in Start.
 */
#include "hoop/hoop_color_panel.h"

#include "platform/math/random.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/game_object.h"
#include "platform/scene/time.h"

namespace swish {

void HoopColorPanel::Start() {
    const MeshRenderer* renderer = GetComponent<MeshRenderer>();
    m = renderer && !renderer->sharedMaterials().empty() ? renderer->sharedMaterials().front() : nullptr;
}

void HoopColorPanel::AnimateColor() {
    if (animate) return;  // a running flash is not restarted
    const int n = int(colors.size());
    if (n == 0) return;
    // [0, n − 1): the palette's last colour is never drawn; one colour gives 0.
    const int i = Random::Range(0, n - 1);
    index = i;
    a = maxOpaque * 0.5f;
    increase = true;
    selected = Color{colors[size_t(i)].r, colors[size_t(i)].g, colors[size_t(i)].b, 0.0f};
    animate = true;
}

void HoopColorPanel::Update() {
    if (test) AnimateColor();
    if (!animate) return;
    const float step = Time::deltaTime() * flashMultiplier;
    if (increase) {
        // With the defaults and a frame of 0.01 s, step is 0.2: alpha runs from 0.5 to 0.7 and
        // 0.9, then 1.1 is cut to 1.0 and the fall begins.
        a += step;
        if (a >= maxOpaque) {
            a = maxOpaque;
            increase = false;
        }
    } else {
        a -= step;
        if (a <= 0.0f) {
            a = 0.0f;
            // The write below still runs this frame, so the panel ends at alpha 0.
            animate = false;
            test = false;
        }
    }
    selected.a = a;
    if (m) m->color = Color{selected.r, selected.g, selected.b, a};
}

}  // namespace swish
