/*
 * Keeps a tree of local poses and works out world poses lazily. Setters turn world values into
 * local ones and store those; a change marks the cached world values below it stale, and the next
 * read composes them again through the parents. Parent and child links are plain pointers, so both
 * ends are updated together when a transform moves or dies.
 */
#include "platform/scene/transform.h"

#include <algorithm>

#include "platform/scene/game_object.h"

namespace swish {

// Only the local pose is copied: the copy starts without parent or children, and its world values
// are composed afresh.
Transform::Transform(const Transform& other)
    : Component(other),
      localPosition_(other.localPosition_),
      localRotation_(other.localRotation_),
      localScale_(other.localScale_) {}

Transform::~Transform() {
    // The scene removes whole subtrees together; just make sure nobody keeps a
    // dangling link to us.
    if (parent_) {
        auto& siblings = parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    for (Transform* child : children_) {
        // Orphans become roots with their local values untouched, so those values now count as
        // their world pose.
        child->parent_ = nullptr;
        child->Changed();
    }
}

void Transform::MarkStale() {
    composed_ = false;
    matrixComposed_ = false;
    inverseComposed_ = false;
    ++poseVersion_;
    // Composing a child composes its parent first, so a stale child has no composed descendants
    // and its branch can be skipped.
    for (Transform* child : children_)
        if (child->composed_) child->MarkStale();
}

void Transform::Compose() const {
    if (composed_) return;
    if (parent_) {
        // The parent's matrix places the position; the rotation and scale come
        // down the chain of poses.
        position_ = parent_->localToWorldMatrix().MultiplyPoint3x4(localPosition_);
        // The parent's raw rotation_ and lossyScale_ are current here only because
        // localToWorldMatrix() above has composed the parent; keep that order.
        rotation_ = (parent_->rotation_ * localRotation_).normalized();
        lossyScale_ = Vector3::Scale(localScale_, parent_->lossyScale_);
    } else {
        position_ = localPosition_;
        rotation_ = localRotation_;
        lossyScale_ = localScale_;
    }
    composed_ = true;
    // The matrices are built from this pose, so they are left to be rebuilt when next asked for.
    matrixComposed_ = false;
    inverseComposed_ = false;
}

void Transform::ComposeMatrix() const {
    Compose();
    const Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
    localToWorld_ = parent_ ? parent_->localToWorldMatrix() * local : local;
    matrixComposed_ = true;
}

const Matrix4x4& Transform::worldToLocalMatrix() const {
    if (!inverseComposed_) {
        worldToLocal_ = localToWorldMatrix().Inverse();
        inverseComposed_ = true;
    }
    return worldToLocal_;
}

void Transform::SetPosition(const Vector3& p) {
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p);
}

void Transform::SetRotation(const Quaternion& q) {
    // World rotation is parent times local, so the parent's inverse on the left gives the local
    // part.
    AssignLocalRotation(parent_ ? (Quaternion::Inverse(parent_->rotation()) * q).normalized() : q.normalized());
}

void Transform::SetUp(const Vector3& direction) {
    SetRotation(Quaternion::FromToRotation(Vector3::up(), direction));
}

void Transform::SetForward(const Vector3& direction) {
    SetRotation(Quaternion::LookRotation(direction, Vector3::up()));
}

// Multiplying the turn on the right applies it about the object's own axes; on the left of the
// world rotation, about the world's axes.
void Transform::Rotate(const Vector3& eulers, Space space) {
    Quaternion turn = Quaternion::Euler(eulers);
    if (space == Space::Self)
        AssignLocalRotation((localRotation_ * turn).normalized());
    else
        SetRotation(turn * rotation());
}

void Transform::Rotate(const Vector3& axis, float degrees, Space space) {
    if (space == Space::Self)
        AssignLocalRotation((localRotation_ * Quaternion::AngleAxis(degrees, axis)).normalized());
    else
        SetRotation(Quaternion::AngleAxis(degrees, axis) * rotation());
}

void Transform::LookAt(const Vector3& target, const Vector3& worldUp) {
    Vector3 d = target - position();
    // A target closer than about 1e-6 units gives no usable direction, so the rotation stays as it
    // is.
    if (d.sqrMagnitude() > 1e-12f) SetRotation(Quaternion::LookRotation(d, worldUp));
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    if (newParent && newParent->IsChildOf(this)) return;  // would make a loop
    Vector3 worldPos;
    Quaternion worldRot;
    Vector3 worldScale;
    // The world pose has to be read before the links change, since afterwards it would be composed
    // under the new parent.
    if (worldPositionStays) {
        worldPos = position();
        worldRot = rotation();
        worldScale = lossyScale();
    }
    if (parent_) {
        auto& siblings = parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    parent_ = newParent;
    if (parent_) parent_->children_.push_back(this);
    GameObject::NoteStructureChange();
    Changed();
    // Active state depends on the ancestors, so a new parent can switch this object on or off.
    gameObject()->RefreshActiveInHierarchy();
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        Vector3 ps = parent_ ? parent_->lossyScale() : Vector3::one();
        // World scale 2 under a parent of scale 4 gives local 0.5. On an axis where the parent's
        // scale is 0, the world value is used as the local one.
        auto div = [](float a, float b) { return b != 0 ? a / b : a; };
        SetLocalScale(Vector3{div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)});
    }
}

Transform* Transform::Find(const std::string& name) const {
    for (Transform* child : children_)
        if (child->gameObject()->name == name) return child;
    return nullptr;
}

// A transform counts as a child of itself, which also makes SetParent refuse to parent it to
// itself.
bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == other) return true;
    return false;
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    auto& s = parent_->children_;
    return int(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& s = parent_->children_;
    s.erase(std::remove(s.begin(), s.end(), this), s.end());
    // Clamped after the removal, so the index refers to the list without this child. With three
    // children, SetAsLastSibling passes 3, which becomes 2, the end of the remaining two.
    index = std::clamp(index, 0, int(s.size()));
    s.insert(s.begin() + index, this);
}

void Transform::SetAsLastSibling() {
    if (parent_) SetSiblingIndex(int(parent_->children_.size()));
}

std::vector<Transform*> Transform::Subtree(bool includeInactive) {
    std::vector<Transform*> out;
    if (includeInactive || gameObject()->activeInHierarchy()) CollectSubtree(out, includeInactive);
    return out;
}

// Parents are listed before their children. An inactive child cuts off its whole branch, and
// checking activeSelf() is enough because Subtree has already checked the ancestors.
void Transform::CollectSubtree(std::vector<Transform*>& out, bool includeInactive) {
    out.push_back(this);
    for (Transform* child : children_)
        if (includeInactive || child->gameObject()->activeSelf()) child->CollectSubtree(out, includeInactive);
}

}  // namespace swish
