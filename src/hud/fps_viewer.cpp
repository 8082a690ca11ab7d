/*
 * Every frame adds its rate to a running window; when the window closes, the mean is written to
 * the label and the sums restart.
 */
#include "hud/fps_viewer.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "platform/input/input.h"
#include "platform/scene/time.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace swish {

namespace {

// x with `decimals` decimals, halves rounded away from zero (60.25 → "60.3").
std::string Fixed(float x, int decimals) {
    const double scale = std::pow(10.0, decimals);
    char buffer[32];
    // Rounded beforehand because printf may take an exact half to the even digit, showing 60.5 as
    // 60, not 61.
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, std::round(double(x) * scale) / scale);
    return buffer;
}

}  // namespace

void FPSViewer::FPSView() {
    if (!FPS) return;
    const float dt = Time::deltaTime();
    if (dt > 0.0f) fpsCount += 1.0f / dt;
    fpsTimer += dt;
    fpsTimeCounter += 1;
    if (fpsTimer >= kWindowSeconds) {
        fpsCount = fpsCount / float(fpsTimeCounter);
        // Never divides by zero: a window closes only after some frame had positive time. Frames
        // of 0.1 s and 0.5 s give (10 + 2) / 2 = 6 and 166.7 ms.
        const float ms = 1000.0f / fpsCount;
        FPS->text = Fixed(fpsCount, 0) + " FPS\n" + Fixed(ms, 1) + " ms";
        fpsTimer = 0.0f;
        fpsCount = 0.0f;
        fpsTimeCounter = 0;
    }
    if (RectTransform* rect = FPS->rectTransform())
        rect->SetAnchoredPosition({0.0f, -float(Screen::height()) / 20.0f, 0.0f});
}

}  // namespace swish
