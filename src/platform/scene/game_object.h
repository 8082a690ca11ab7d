#pragma once
// A scene object: a name, a tag, a layer, an active flag, a transform and components.

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/context/engine_context.h"
#include "platform/scene/component.h"
#include "platform/scene/transform.h"

namespace swish {

class Scene;

class GameObject : public Object {
public:
    std::string name;
    std::string tag = "Untagged";

    ~GameObject() override;

    // Creates an object in the scene under construction (the active scene, or a
    // scene that is being built). With a parent it joins the parent's scene and
    // template-ness.
    // TransformT picks the kind of transform (RectTransform for interface objects).
    template <class TransformT = Transform>
    static GameObject* Create(std::string name, Transform* parent = nullptr) {
        return Create(std::move(name), parent, MakeTransform<TransformT>());
    }
    // Creates a template: it lives outside the playing world, never updates, is
    // never found by name or drawn, and serves only to be cloned.
    template <class TransformT = Transform>
    static GameObject* CreateTemplate(std::string name) {
        return CreateTemplate(std::move(name), MakeTransform<TransformT>());
    }

    // A transform to start an object with, and how to copy it.
    struct TransformSeed {
        std::unique_ptr<Transform> transform;
        Component::CloneFn cloner;
    };
    template <class TransformT>
    static TransformSeed MakeTransform() {
        static_assert(std::is_base_of_v<Transform, TransformT>);
        return {std::make_unique<TransformT>(), [](const Component& c) -> std::unique_ptr<Component> {
                    return std::make_unique<TransformT>(static_cast<const TransformT&>(c));
                }};
    }
    static GameObject* Create(std::string name, Transform* parent, TransformSeed seed);
    static GameObject* CreateTemplate(std::string name, TransformSeed seed);

    // The first active object with this name (or tag) in the active scene.
    static GameObject* Find(const std::string& name);
    static GameObject* FindWithTag(const std::string& tag);

    Transform* transform() const { return transform_; }
    Scene* scene() const { return scene_; }
    bool isTemplate() const { return template_; }

    int layer() const { return layer_; }
    void SetLayer(int layer);  // 0 to 31
    bool CompareTag(const std::string& t) const { return tag == t; }

    bool activeSelf() const { return active_; }
    // Active itself and every parent active (kept up to date as flags and parents change).
    bool activeInHierarchy() const { return activeInHierarchy_ && !destroyed_; }
    // Activating an object of the running scene wakes (Awake) its behaviours at
    // once; they start (Start) before their first update, as ever.
    void SetActive(bool active);

    template <class T, class... Args>
    T* AddComponent(Args&&... args);
    // The first live component that is a T. Each type is searched for once and
    // remembered until this object's components change.
    template <class T> T* GetComponent() const;
    template <class T> std::vector<T*> GetComponents() const;
    // This object first, then its subtree depth-first.
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent() const;

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // A number that changes whenever any object gains or loses a component or
    // changes parent: a look-up up or down the hierarchy can be kept while it stays.
    // One count per game (engine context).
    static std::uint64_t structureVersion() { return EngineContext::Current().structureVersion; }

private:
    friend class Scene;
    friend class Transform;
    friend GameObject* Instantiate(const GameObject*, const Vector3*, const Quaternion*, Transform*);
    friend void DontDestroyOnLoad(GameObject*);
    GameObject(Scene* scene, std::string name, bool isTemplate, TransformSeed seed);
    Component* Attach(std::unique_ptr<Component> c, Component::CloneFn cloner);
    static void NoteStructureChange() { ++EngineContext::Current().structureVersion; }
    // A component was added, removed or marked destroyed: every kept answer is void.
    void ComponentsChanged() {
        lookups_.clear();
        NoteStructureChange();
    }
    // Recomputes activeInHierarchy_ from the parent's, and passes a change down the subtree.
    void RefreshActiveInHierarchy();

    Scene* scene_;
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    // GetComponent's answers: the type asked for and what was found (the T itself, or nullptr).
    struct Lookup {
        const std::type_info* type;
        void* found;
    };
    mutable std::vector<Lookup> lookups_;
    int layer_ = 0;
    bool active_ = true;
    bool activeInHierarchy_ = true;  // active_ of this object and of every parent
    bool template_ = false;
    bool destroyed_ = false;
    bool survivesSceneChange_ = false;
    std::uint64_t madeAs_ = 0;  // its place among the objects made in or moved into its scene
};

// Clones `original` (a template or a live object) with its whole subtree and
// components into the active scene, or into `parent`'s scene under `parent`.
// The clone's root is named after the original with "(Clone)" appended;
// references into the original's subtree are pointed at the clone's own parts.
GameObject* Instantiate(const GameObject* original, const Vector3* position,
                        const Quaternion* rotation, Transform* parent);
inline GameObject* Instantiate(const GameObject* original) {
    return Instantiate(original, nullptr, nullptr, nullptr);
}
inline GameObject* Instantiate(const GameObject* original, Transform* parent) {
    return Instantiate(original, nullptr, nullptr, parent);
}
inline GameObject* Instantiate(const GameObject* original, const Vector3& position,
                               const Quaternion& rotation, Transform* parent = nullptr) {
    return Instantiate(original, &position, &rotation, parent);
}

// Removes an object (with its children) or a component at the end of the
// frame, or at the end of the frame in which `delay` seconds have passed.
void Destroy(GameObject* object, float delay = 0);
void Destroy(Component* component, float delay = 0);
// Keeps a root object (and its subtree) alive when the scene changes.
void DontDestroyOnLoad(GameObject* object);

// ---------------------------------------------------------------------------

template <class T, class... Args>
T* GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    static_assert(std::is_copy_constructible_v<T>, "components are cloned by copy");
    auto cloner = [](const Component& c) -> std::unique_ptr<Component> {
        return std::make_unique<T>(static_cast<const T&>(c));
    };
    return static_cast<T*>(Attach(std::make_unique<T>(std::forward<Args>(args)...), cloner));
}

template <class T>
T* GameObject::GetComponent() const {
    const std::type_info& type = typeid(T);
    // The same type has the same type_info here: the address settles it without
    // comparing the names.
    for (const Lookup& l : lookups_)
        if (l.type == &type || *l.type == type) return static_cast<T*>(l.found);
    T* found = nullptr;
    for (auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) {
            found = t;
            break;
        }
    lookups_.push_back({&type, found});
    return found;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) out.push_back(t);
    return out;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    for (Transform* t : transform_->Subtree(includeInactive))
        if (T* c = t->gameObject()->GetComponent<T>()) return c;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    for (Transform* t : transform_->Subtree(includeInactive))
        for (T* c : t->gameObject()->GetComponents<T>()) out.push_back(c);
    return out;
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (Transform* t = transform_; t; t = t->parent())
        if (T* c = t->gameObject()->GetComponent<T>()) return c;
    return nullptr;
}

template <class T>
T* Component::GetComponent() const {
    return owner_ ? owner_->GetComponent<T>() : nullptr;
}

}  // namespace swish
