// src/throwing/hoop_velocity.cpp
#include "throwing/hoop_velocity.h"

#include "platform/scene/time.h"
#include "throwing/throw.h"
#include "vocabulary/object_names.h"

namespace swish {

namespace {
// Below this speed (units per second) the hoop counts as standing still.
constexpr float kStillSpeed = 0.001f;
}  // namespace

void HoopVelocity::Start() {
    if (GameObject* controller = GameObject::Find(vocabulary::BallController)) th = controller->GetComponent<Throw>();
    posNew = transform()->position();
    posOld = posNew;
}

void HoopVelocity::FixedUpdate() {
    posNew = transform()->position();
    velocity = (posNew - posOld) / Time::deltaTime();  // the physics step's 0.02 s
    posOld = posNew;
    if (velocity.magnitude() > kStillSpeed && th) th->Calculate_CorrectPosition();
}

}  // namespace swish
