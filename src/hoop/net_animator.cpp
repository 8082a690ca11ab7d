/*
 * A trigger entry raises the animator's swing flag and sets `wait`, which lets Update count time
 * until it lowers the flag again.
 */
#include "hoop/net_animator.h"

#include "platform/render/animator.h"
#include "platform/scene/time.h"
#include "vocabulary/animator_parameters.h"

namespace swish {

void NetAnimator::Start() { animator = GetComponent<Animator>(); }

void NetAnimator::OnTriggerEnter(Collider& other) {
    (void)other;  // whatever enters the net swings it
    // Leaving before the reset keeps `timer` running from the first entry of the swing.
    if (wait || !animator) return;
    animator->SetBool(vocabulary::NetSwingBool, true);
    timer = 0.0f;
    wait = true;
}

void NetAnimator::Update() {
    if (!wait) return;
    timer += Time::deltaTime();
    if (timer > kSwingSeconds) {
        if (animator) animator->SetBool(vocabulary::NetSwingBool, false);
        wait = false;
    }
}

}  // namespace swish
