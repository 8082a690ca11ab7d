/*
 * Polls the pointer each frame as press, drag and release for one ball. A press that hits it sets
 * held_, and the following frames preview the path. Release hides the line and pushes the body
 * once.
 */
#include "throwing/drag_and_shoot.h"

#include "platform/input/input.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/camera.h"
#include "throwing/trajectory.h"

namespace swish {

void DragAndShoot::Start() { rb = GetComponent<Rigidbody>(); }

void DragAndShoot::Update() {
    if (Input::GetMouseButtonDown() && PointerOnBall()) {
        held_ = true;
        OnMouseDown();
        return;
    }
    if (!held_) return;
    if (Input::GetMouseButton()) {
        OnMouseDrag();
    } else {
        held_ = false;
        OnMouseUp();
    }
}

bool DragAndShoot::PointerOnBall() const {
    const Camera* camera = Camera::main();
    if (!camera) return false;
    RaycastHit hit;
    if (!Physics::Raycast(camera->ScreenPointToRay(Input::mousePosition()), hit)) return false;
    const GameObject* touched = hit.gameObject();
    // The ray may hit a child's collider, so one attached to this ball's body counts too; the null
    // check keeps a bodiless collider from matching an unset rb.
    return touched == gameObject() || (hit.collider->attachedRigidbody() && hit.collider->attachedRigidbody() == rb.get());
}

void DragAndShoot::OnMouseDown() {
    isShoot = false;
    mousePressDownPos = Input::mousePosition();
}

void DragAndShoot::OnMouseDrag() {
    const Vector3 P = Input::mousePosition();
    if (isShoot) return;
    if (Trajectory::Instance && rb)
        Trajectory::Instance->UpdateTrajectory(ForceFor(P - mousePressDownPos), *rb, transform()->position());
}

void DragAndShoot::OnMouseUp() {
    mouseReleasePos = Input::mousePosition();
    if (Trajectory::Instance) Trajectory::Instance->HideLine();
    // A drag of (50, 100) pixels at the default multiplier of 2 gives the force (100, 200, 200).
    Shoot(mouseReleasePos - mousePressDownPos);
}

void DragAndShoot::Shoot(Vector3 drag) {
    if (isShoot || !rb) return;
    // A kinematic body ignores forces, so this must come before AddForce.
    rb->isKinematic = false;
    // Once, in the ordinary force mode: it acts through one physics step,
    // exactly the push the preview drew.
    rb->AddForce(ForceFor(drag), ForceMode::Force);
    isShoot = true;
}

}  // namespace swish
