/*
 * Start caches the parent's animator, and each later collision fires the bend trigger on it.
 */
#include "hoop/hoop_bend.h"

#include "platform/render/animator.h"
#include "vocabulary/animator_parameters.h"

namespace swish {

void HoopBend::Start() {
    Transform* parent = transform()->parent();
    a = parent ? parent->gameObject()->GetComponent<Animator>() : nullptr;
}

void HoopBend::OnCollisionEnter(const Collision& collision) {
    (void)collision;  // whatever hits the hoop bends it
    // Null without a parent, and then hits do nothing.
    if (a) a->SetTrigger(vocabulary::BendTrigger);
}

}  // namespace swish
