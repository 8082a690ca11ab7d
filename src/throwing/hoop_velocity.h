#pragma once
// src/throwing/hoop_velocity.h: measures how fast a hoop moves.
//
// A slide leads a moving hoop by this velocity (the solver's one-step lead), and
// while any hoop carrying it moves, the player's course hoop has its aim point
// re-placed (the aim point depends on where the course hoop stands).

#include "platform/math/vector3.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/game_object.h"

namespace swish {

class Throw;

class HoopVelocity : public Behaviour {
public:
    Vector3 velocity;  // units per second over the last physics step
    Vector3 posNew;    // position at this step
    Vector3 posOld;    // position at the previous step
    Ref<Throw> th;     // the player's controller

    void VisitRefs(RefVisitor& v) override { v(th); }

protected:
    void Start() override;
    void FixedUpdate() override;
};

}  // namespace swish
