#pragma once
// src/throwing/drag_and_shoot.h: a stand-alone drag-to-shoot ball for the playground.
//
// Press on the ball, drag, and see the path the push would give it (through
// Trajectory::Instance); release to push it. The push is the drag in pixels
// times forceMultiplier: the horizontal drag pushes sideways, the vertical drag
// both up and forward. A shot ball takes no second push until it is pressed again.

#include "platform/math/vector3.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/game_object.h"

namespace swish {

class Rigidbody;

class DragAndShoot : public Behaviour {
public:
    // ----- Scene settings -----
    float forceMultiplier = 2.0f;   // force units per pixel of drag

    // ----- Run-time state -----
    Vector3 mousePressDownPos;      // screen pixels at the press
    Vector3 mouseReleasePos;        // screen pixels at the release
    Ref<Rigidbody> rb;              // this ball's body
    bool isShoot = false;           // pushed since the last press

    // The push for a drag of `drag` pixels.
    Vector3 ForceFor(Vector3 drag) const {
        return {drag.x * forceMultiplier, drag.y * forceMultiplier, drag.y * forceMultiplier};
    }

    void VisitRefs(RefVisitor& v) override { v(rb); }

protected:
    void Start() override;
    // Turns the raw pointer into presses, drags and releases on this ball.
    void Update() override;

private:
    void OnMouseDown();
    void OnMouseDrag();
    void OnMouseUp();
    void Shoot(Vector3 drag);  // drag in pixels
    // True when the pointer's ray from the main camera meets this ball first.
    bool PointerOnBall() const;

    bool held_ = false;             // pressed on the ball and not yet released
};

}  // namespace swish
