#include "hoop/hoop_automation.h"

#include "platform/physics/ring_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/animator.h"
#include "platform/scene/game_object.h"
#include "vocabulary/layers.h"
#include "vocabulary/object_names.h"

namespace swish {

void HoopAutomation::Depart(GameObject& hoop) {
    for (Transform* t : hoop.transform()->Subtree(false))
        if (t->gameObject()->name == vocabulary::ClickTrigger) t->gameObject()->SetLayer(vocabulary::kDefaultLayer);
    if (auto* departure = hoop.GetComponent<HoopAutomation>()) departure->Start_Automation = true;
}

void HoopAutomation::Update() {
    if (!Start_Automation) return;
    if (setRigid) SetRigidbody();
    AddForce();
    if (transform()->position().y > kRemoveHeight) Destroy(gameObject());
}

void HoopAutomation::SetRigidbody() {
    // 1. The rim stops colliding; the board's box stays, now part of the hoop's own body.
    if (Transform* pivot = transform()->Find(vocabulary::HoopPivot)) {
        if (Transform* model = pivot->Find(vocabulary::HoopModel)) {
            GameObject* go = model->gameObject();
            if (auto* body = go->GetComponent<Rigidbody>()) Destroy(body);
            if (auto* rim = go->GetComponent<RingCollider>()) Destroy(rim);
        }
    }
    // 2.
    setRigid = false;
    // 3. Free to move, but only straight: no gravity, no turning.
    if (auto* body = GetComponent<Rigidbody>()) {
        body->useGravity = false;
        body->isKinematic = false;
        body->SetFreezeRotation(true);
    }
    // 4. An animation would keep writing the pose the body now owns.
    if (auto* animator = GetComponent<Animator>()) Destroy(animator);
    // 5. The stand stays behind, where it stands now.
    if (Transform* skateboard = transform()->Find(vocabulary::HoopBase)) skateboard->SetParent(nullptr, true);
    if (Transform* cylinders = transform()->Find(vocabulary::HoopPole)) cylinders->SetParent(nullptr, true);
}

void HoopAutomation::AddForce() {
    if (auto* body = GetComponent<Rigidbody>()) body->AddForce(Vector3::up() * kLiftForce, ForceMode::Force);
}

}  // namespace swish
