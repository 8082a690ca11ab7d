// src/results/thrower_rect.cpp: one icon's flight.
#include "results/thrower_rect.h"

#include "platform/scene/time.h"
#include "platform/ui/rect_transform.h"
#include "results/win_event.h"

namespace swish {

namespace {

// Closer than this to its end point, an icon counts as arrived (layout units).
constexpr float kArrivedDistance = 0.5f;

}  // namespace

void ThrowerRect::Throw(Vector3 startPoint, Vector3 endPoint, float velocity, bool isMoney, WinEvent* getScript) {
    target = endPoint;
    v = velocity;
    win = getScript;
    money = isMoney;
    if (auto* rect = dynamic_cast<RectTransform*>(transform())) rect->SetAnchoredPosition(startPoint);
    t = true;
}

void ThrowerRect::Update() {
    if (!t) return;
    auto* rect = dynamic_cast<RectTransform*>(transform());
    if (!rect) return;
    const Vector3 p = Vector3::MoveTowards(rect->anchoredPosition(), target, v * Time::deltaTime());
    rect->SetAnchoredPosition(p);
    if (Vector3::Distance(p, target) < kArrivedDistance) {
        t = false;  // an icon is counted once, although it lingers until the end of the frame
        if (win) {
            if (money) {
                win->IncreaseMoney();
            } else {
                win->IncreaseCup();
            }
        }
        Destroy(gameObject());
    }
}

}  // namespace swish
