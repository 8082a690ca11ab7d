#pragma once
// Position, rotation and scale of a game object, and its place in the hierarchy.
//
// Local values are stored; world values are composed through the parents on
// request and kept until a local value here or above changes (a change marks
// the subtree below stale, and the next request composes again). The world
// matrix is worked out only when it is asked for (by a child, a renderer, a
// point to transform): most transforms are only read for their pose. Euler
// angles are degrees applied z, then x, then y; read-back angles lie in [0, 360).

#include <cstdint>
#include <string>
#include <vector>

#include "platform/math/matrix4x4.h"
#include "platform/math/quaternion.h"
#include "platform/math/vector3.h"
#include "platform/scene/component.h"

namespace swish {

enum class Space { Self, World };

class Transform : public Component {
public:
    Transform() = default;
    Transform(const Transform& other);  // copies the local pose, not the links
    ~Transform() override;

    // Local pose (relative to the parent).
    const Vector3& localPosition() const { return localPosition_; }
    const Quaternion& localRotation() const { return localRotation_; }
    const Vector3& localScale() const { return localScale_; }
    Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void SetLocalPosition(const Vector3& p) {
        if (p == localPosition_) return;
        localPosition_ = p;
        Changed();
    }
    void SetLocalRotation(const Quaternion& q) { AssignLocalRotation(q.normalized()); }
    void SetLocalScale(const Vector3& s) {
        if (s == localScale_) return;
        localScale_ = s;
        Changed();
    }
    void SetLocalEulerAngles(const Vector3& e) { AssignLocalRotation(Quaternion::Euler(e)); }

    // World pose.
    Vector3 position() const {
        if (!composed_) Compose();
        return position_;
    }
    Quaternion rotation() const {
        if (!composed_) Compose();
        return rotation_;
    }
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    Vector3 lossyScale() const {
        if (!composed_) Compose();
        return lossyScale_;
    }
    void SetPosition(const Vector3& p);
    void SetRotation(const Quaternion& q);
    void SetEulerAngles(const Vector3& e) { SetRotation(Quaternion::Euler(e)); }
    void SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
        SetPosition(p);
        SetRotation(q);
    }

    // World directions of the local axes.
    Vector3 forward() const { return rotation() * Vector3::forward(); }
    Vector3 right() const { return rotation() * Vector3::right(); }
    Vector3 up() const { return rotation() * Vector3::up(); }
    // Turns the object so that its up axis points along `direction` (the
    // shortest turn from the world's up).
    void SetUp(const Vector3& direction);
    void SetForward(const Vector3& direction);

    // Turns by `eulers` degrees about the object's own axes (Space::Self) or the world's.
    void Rotate(const Vector3& eulers, Space space = Space::Self);
    void Rotate(const Vector3& axis, float degrees, Space space = Space::Self);
    void LookAt(const Vector3& target, const Vector3& worldUp = Vector3::up());

    const Matrix4x4& localToWorldMatrix() const {
        if (!matrixComposed_) ComposeMatrix();
        return localToWorld_;
    }
    const Matrix4x4& worldToLocalMatrix() const;
    Vector3 TransformPoint(const Vector3& p) const { return localToWorldMatrix().MultiplyPoint3x4(p); }
    Vector3 InverseTransformPoint(const Vector3& p) const { return worldToLocalMatrix().MultiplyPoint3x4(p); }
    Vector3 TransformDirection(const Vector3& d) const { return rotation() * d; }
    Vector3 InverseTransformDirection(const Vector3& d) const { return Quaternion::Inverse(rotation()) * d; }

    // Hierarchy.
    Transform* parent() const { return parent_; }
    Transform* root();
    // Re-parents; with worldPositionStays the world pose is kept, otherwise the
    // local pose is kept. nullptr makes the object a root of its scene.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    int childCount() const { return int(children_.size()); }
    Transform* GetChild(int i) const { return children_.at(size_t(i)); }
    const std::vector<Transform*>& children() const { return children_; }
    // The direct child with this name, active or not; nullptr when none.
    Transform* Find(const std::string& name) const;
    bool IsChildOf(const Transform* other) const;

    // Drawing order among siblings.
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling() { SetSiblingIndex(0); }

    // Depth-first, this transform first; inactive objects (and what hangs under
    // them) are left out unless includeInactive.
    std::vector<Transform*> Subtree(bool includeInactive = false);

    // A number that changes whenever the world pose (position, rotation, scale)
    // has changed since the last call: whoever keeps something worked out from
    // the pose can keep it while the number stays the same.
    std::uint64_t poseVersion() const {
        if (!composed_) Compose();
        return poseVersion_;
    }

private:
    void CollectSubtree(std::vector<Transform*>& out, bool includeInactive);
    void AssignLocalRotation(const Quaternion& q) {
        if (q == localRotation_) return;
        localRotation_ = q;
        Changed();
    }
    // A local value or the parent changed: the world values here and below are stale.
    void Changed() {
        if (composed_) MarkStale();
    }
    void MarkStale();
    // Brings the world pose up to date (the parents' first).
    void Compose() const;
    // Brings the world matrix up to date, the pose with it.
    void ComposeMatrix() const;

    Vector3 localPosition_;
    Quaternion localRotation_;
    Vector3 localScale_ = Vector3::one();
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;

    // The world pose, valid while composed_. Stale implies stale below: a
    // transform is composed only after its parents are, and marking one stale
    // marks every composed transform under it. The matrices are valid while
    // their own flags are, which only a composed transform sets.
    mutable Matrix4x4 localToWorld_;
    mutable Matrix4x4 worldToLocal_;
    mutable Vector3 position_;
    mutable Quaternion rotation_;
    mutable Vector3 lossyScale_;
    mutable bool composed_ = false;
    mutable bool matrixComposed_ = false;
    mutable bool inverseComposed_ = false;
    std::uint64_t poseVersion_ = 0;
};

}  // namespace swish
