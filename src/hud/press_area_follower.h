#pragma once
// src/hud/press_area_follower.h: keeps the first level's marked press area
// (its two circles) over the course hoop's aim point on screen, whatever the
// window's size, so the tutorial's "press here" always lies on the hoop.

#include "platform/scene/behaviour.h"
#include "platform/scene/game_object.h"

namespace swish {

class RectTransform;

class PressAreaFollower : public Behaviour {
public:
    Ref<Transform> target;              // the aim point to sit on
    Ref<RectTransform> area;            // the press area, its circles at its left and right ends
    float spread = 300.0f;              // canvas units between the circles' centres

    void VisitRefs(RefVisitor& v) override { v(target, area); }

protected:
    void Start() override { LateUpdate(); }
    void LateUpdate() override;
};

}  // namespace swish
