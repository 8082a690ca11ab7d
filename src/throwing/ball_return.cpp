/*
 * Runs a timer only while the ball's body is non-kinematic, then freezes it back at the pose
 * recorded at start.
 */
#include "throwing/ball_return.h"

#include "platform/physics/rigidbody.h"
#include "platform/scene/time.h"

namespace swish {

void BallReturn::Start() {
    rb_ = GetComponent<Rigidbody>();
    home = transform()->position();
    homeTurn = transform()->rotation();
}

void BallReturn::Update() {
    if (!rb_ || rb_->isKinematic) return;  // waiting, or held by a drag
    flying += Time::deltaTime();
    if (flying < returnAfter && transform()->position().y > lowestHeight) return;
    // Zeroed now because Update does not reset it when the next shot starts.
    flying = 0.0f;
    rb_->isKinematic = true;
    rb_->SetVelocity(Vector3::zero());
    rb_->SetAngularVelocity(Vector3::zero());
    transform()->SetPosition(home);
    transform()->SetRotation(homeTurn);
}

}  // namespace swish
