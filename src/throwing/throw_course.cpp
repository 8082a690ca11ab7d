// src/throwing/throw_course.cpp: the course hoop glides from placement to placement.
//
// After each basket the hoop eases towards placement `score` (position and scale
// at one pace, the turn a little faster); the basket that completes the course
// sends the hoop away instead, and play moves on to the final hoop.
#include <cmath>

#include "hoop/hoop_automation.h"
#include "platform/math/mathf.h"
#include "platform/math/quaternion.h"
#include "platform/render/particle_system.h"
#include "platform/scene/time.h"
#include "throwing/throw.h"

namespace swish {

namespace {

constexpr float kMoveRate = 5.0f;            // per second: share of the remaining way and size change
constexpr float kTurnRate = 8.0f;            // per second: share of the remaining turn
constexpr float kArrivedDistance = 0.1f;     // world units
constexpr float kArrivedAngle = 0.1f;        // degrees of local y

}  // namespace

void Throw::HoopController() {
    if (!ChangeHoopPosition || !Hoop) return;
    Transform* hoop = Hoop->transform();
    const int N = int(HoopTransforms.size());

    if (score < N) {
        const Transform* P = HoopTransforms[size_t(score)];
        if (!P) return;
        const float t = Mathf::Clamp01(Time::deltaTime() * kMoveRate);
        hoop->SetPosition(Vector3::Lerp(hoop->position(), P->position(), t));
        hoop->SetRotation(Quaternion::Lerp(hoop->rotation(), P->rotation(), Time::deltaTime() * kTurnRate));
        hoop->SetLocalScale(Vector3::Lerp(hoop->localScale(), P->localScale(), t));
        // Angles as the engine reports them, in [0, 360): no wrapping.
        if (Vector3::Distance(hoop->position(), P->position()) < kArrivedDistance &&
            std::fabs(hoop->localEulerAngles().y - P->localEulerAngles().y) < kArrivedAngle) {
            ChangeHoopPosition = false;
        }
    } else if (score == N && !flyHoop) {
        // The departing hoop can no longer be aimed at.
        flyHoop = true;
        HoopAutomation::Depart(*Hoop);
        if (Fuse) Fuse->Play();
    }
}

}  // namespace swish
