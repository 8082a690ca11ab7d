#include "throwing/test_panel.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "throwing/throw.h"
#include "vocabulary/object_names.h"

namespace swish {

namespace {

// Two decimals, halves rounded away from zero: 0.345 → "0.35", 1.2 → "1.20".
std::string TwoDecimals(float x) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.2f", std::round(double(x) * 100.0) / 100.0);
    return buffer;
}

}  // namespace

void TestPanel::Start() {
    GameObject* controller = GameObject::Find(vocabulary::BallController);
    th = controller ? controller->GetComponent<Throw>() : nullptr;
    if (!th) return;
    // Each slider's listeners write the value back as the slider holds it
    // (clamped to its range), as a user's change would.
    if (length) length->SetValue(th->HorizontalHelperLength);
    if (focus) focus->SetValue(th->TargetHorizontalFocus);
    if (feed) feed->SetValue(th->feedbackSize);
}

void TestPanel::FixedUpdate() {
    if (!th) return;
    if (tLength) tLength->text = TwoDecimals(th->HorizontalHelperLength);
    if (tFocus) tFocus->text = TwoDecimals(th->TargetHorizontalFocus);
    if (tFeed) tFeed->text = TwoDecimals(th->feedbackSize);
}

void TestPanel::Length() {
    if (th && length) th->HorizontalHelperLength = length->value();
}

void TestPanel::Focus() {
    if (!th || !focus) return;
    th->TargetHorizontalFocus = focus->value();
    th->horizontalfocusOld = focus->value();
}

void TestPanel::Feed() {
    if (th && feed) th->feedbackSize = feed->value();
}

void TestPanel::ButtonEvent() {
    if (panel) panel->SetActive(!panel->activeSelf());
}

}  // namespace swish
