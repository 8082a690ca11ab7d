#pragma once
// src/results/thrower_rect.h: a coin or cup icon flying into its header counter.
//
// The results screen clones one icon per coin and per cup it counts over. Each
// flies at a constant speed from the earned amount to the header total, and on
// arrival adds one to that total and removes itself.

#include "platform/math/vector3.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/game_object.h"

namespace swish {

class WinEvent;

class ThrowerRect : public Behaviour {
public:
    // ----- Set only by Throw -----
    bool t = false;           // the icon is flying
    Vector3 target;           // anchored position to reach, in the parent panel's units
    float v = 0.0f;           // speed, layout units per second
    bool money = false;       // a coin (true) or a cup (false)
    Ref<WinEvent> win;        // told of the arrival

    // Starts the flight: the icon jumps to startPoint and heads for endPoint.
    void Throw(Vector3 startPoint, Vector3 endPoint, float velocity, bool isMoney, WinEvent* getScript);

    void VisitRefs(RefVisitor& r) override { r(win); }

protected:
    void Update() override;
};

}  // namespace swish
