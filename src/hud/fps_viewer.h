#pragma once
// src/hud/fps_viewer.h: the developer's frame-rate readout, refreshed twice a second.
//
// Each window of at least half a second shows the mean of the per-frame rates
// (not frames over elapsed time, which weights slow frames more) and the frame
// time that mean stands for:
//     "60 FPS\n16.7 ms"
// The label sits a twentieth of the screen's height below its anchor.

#include "platform/scene/behaviour.h"
#include "platform/scene/game_object.h"

namespace swish {

class Text;

class FPSViewer : public Behaviour {
public:
    static constexpr float kWindowSeconds = 0.5f;

    // ----- Scene settings -----
    Ref<Text> FPS;             // the readout; without it nothing happens

    // ----- Run-time state -----
    float fpsTimer = 0.0f;     // seconds in the current window
    float fpsCount = 0.0f;     // sum of per-frame rates in the window; its mean when it closes
    int fpsTimeCounter = 0;    // frames in the window

    void VisitRefs(RefVisitor& v) override { v(FPS); }

protected:
    void Update() override { FPSView(); }

private:
    void FPSView();
};

}  // namespace swish
