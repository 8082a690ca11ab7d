#include "hoop/hoop_audio.h"

#include "platform/physics/collision.h"

namespace swish {

void HoopAudio::OnCollisionEnter(const Collision& collision) {
    const GameObject* other = collision.gameObject;
    if (!other) return;
    // Three independent tests, in this order.
    if (other->name == "Model" && collision.kind == ColliderKind::Box) Play(HoopPlane);
    if (other->name == "Model" && collision.kind == ColliderKind::Ring) Play(HoopRim);
    if (other->CompareTag("Floor")) Play(Bounce);
}

}  // namespace swish
