/*
 * Matches a ball contact by object name, collider kind and tag, and plays each sound whose test
 * holds.
 */
#include "hoop/hoop_audio.h"

#include "platform/physics/collision.h"
#include "vocabulary/object_names.h"
#include "vocabulary/tags.h"

namespace swish {

void HoopAudio::OnCollisionEnter(const Collision& collision) {
    const GameObject* other = collision.gameObject;
    // A contact that carries no game object makes no sound and skips the tests below.
    if (!other) return;
    // Three independent tests, in this order.
    if (other->name == vocabulary::HoopModel && collision.kind == ColliderKind::Box) Play(HoopPlane);
    if (other->name == vocabulary::HoopModel && collision.kind == ColliderKind::Ring) Play(HoopRim);
    if (other->CompareTag(vocabulary::FloorTag)) Play(Bounce);
}

}  // namespace swish
