#pragma once
// src/throwing/ball_return.h: brings the playground's ball back after a shot.
//
// A shot ball flies, bounces and rolls away; returnAfter seconds after it was
// let go (or at once when it falls out of the court) it is back where it
// waited, still and held in the air, ready for the next drag.

#include "platform/math/quaternion.h"
#include "platform/math/vector3.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/game_object.h"

namespace swish {

class Rigidbody;

class BallReturn : public Behaviour {
public:
    // ----- Scene settings -----
    float returnAfter = 2.5f;    // seconds from the shot to the return
    float lowestHeight = -5.0f;  // world y: below it the ball is out of the court

    // ----- Run-time state -----
    Vector3 home;                // where the ball waited at start
    Quaternion homeTurn;
    float flying = 0.0f;         // seconds since the shot

    void VisitRefs(RefVisitor& v) override { v(rb_); }

protected:
    void Start() override;
    void Update() override;

private:
    Ref<Rigidbody> rb_;
};

}  // namespace swish
