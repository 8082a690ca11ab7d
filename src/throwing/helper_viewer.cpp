/*
 * Mirrors the thrower's aiming state into a line and two markers each physics step, skipping
 * whichever of them is unset.
 */
#include "throwing/helper_viewer.h"

#include "platform/render/line_renderer.h"
#include "throwing/throw.h"
#include "vocabulary/object_names.h"

namespace swish {

void HelperViewer::Start() {
    GameObject* controller = GameObject::Find(vocabulary::BallController);
    th = controller ? controller->GetComponent<Throw>() : nullptr;
    correctPos = transform()->Find(vocabulary::HoopAimPoint);
}

void HelperViewer::FixedUpdate() {
    if (!th) return;
    if (lr && correctPos) {
        const Vector3 p = correctPos->position();
        const Vector3 r = correctPos->right();
        const float L = th->HorizontalHelperLength;
        lr->SetPositions({p + r * L, p - r * L});
    }
    if (target) target->SetPosition(th->targetPos);
    if (focus) focus->SetPosition(th->focusPos);
}

}  // namespace swish
