#pragma once
// A part of a game object: a transform, a renderer, a collider, a behaviour…

#include <functional>
#include <memory>

#include "platform/scene/object.h"

namespace swish {

class Behaviour;
class GameObject;
class Transform;
class Scene;
struct Vector3;
struct Quaternion;

class Component : public Object {
public:
    Component() = default;
    Component(const Component& other) : Object(other) {}  // the owner is set by the clone
    ~Component() override = default;

    GameObject* gameObject() const { return owner_; }
    Transform* transform() const;
    Scene* scene() const;

    template <class T> T* GetComponent() const;

    // Lists the references this component holds (fields of type Ref<T> or
    // std::vector<Ref<T>>), so that a clone's references into the template are
    // pointed at the clone's own parts. Override in every component that has any.
    virtual void VisitRefs(RefVisitor&) {}

protected:
    // Called once the component lives in a scene (not in a template), and before
    // it leaves it. Engine rooms use them to keep registries (physics bodies,
    // renderers, sound sources).
    virtual void OnAttached() {}
    virtual void OnDetached() {}

private:
    friend class GameObject;
    friend class Scene;
    // This component as a behaviour, or nullptr: the scene asks it of every
    // component it registers, cheaper than a dynamic_cast.
    virtual Behaviour* AsBehaviour() { return nullptr; }
    friend GameObject* Instantiate(const GameObject*, const Vector3*, const Quaternion*, Transform*);
    using CloneFn = std::unique_ptr<Component> (*)(const Component&);

    GameObject* owner_ = nullptr;
    CloneFn cloner_ = nullptr;
    bool attached_ = false;
    bool destroyed_ = false;
};

}  // namespace swish
