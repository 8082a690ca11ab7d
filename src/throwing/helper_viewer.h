#pragma once
// src/throwing/helper_viewer.h: shows the slide control's capture zone on a hoop
// and where the player's thrower is aiming.
//
// Sits on a hoop. Every physics step the line runs across the hoop's aim point
// ("CorrectPosition") along its right axis, HorizontalHelperLength either way,
// and the two markers go to the thrower's last ray hit and its aimed point.

#include "platform/scene/behaviour.h"
#include "platform/scene/game_object.h"

namespace swish {

class LineRenderer;
class Throw;

class HelperViewer : public Behaviour {
public:
    // ----- Scene settings -----
    Ref<LineRenderer> lr;     // two points: the capture zone
    Ref<Transform> target;    // marker at the thrower's targetPos
    Ref<Transform> focus;     // marker at the thrower's focusPos

    // ----- Found at start -----
    Ref<Throw> th;            // the player's thrower
    Ref<Transform> correctPos;  // this hoop's "CorrectPosition"

    void VisitRefs(RefVisitor& v) override { v(lr, target, focus, th, correctPos); }

protected:
    void Start() override;
    void FixedUpdate() override;
};

}  // namespace swish
