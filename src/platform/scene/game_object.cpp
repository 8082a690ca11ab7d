/*
 * Builds, clones, activates and schedules the removal of scene objects. An object owns its
 * components, and Attach gives each its owner and cloner, voids kept look-ups and registers it
 * with the scene unless the object is a template. Instantiate does this work itself, because
 * registration has to wait until the whole copy is complete. Destroy only schedules; the scene
 * removes later in the frame.
 */
#include "platform/scene/game_object.h"

#include <cstdio>
#include <stdexcept>
#include <unordered_map>

#include "platform/scene/behaviour.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene.h"
#include "platform/scene/time.h"

namespace swish {

GameObject::GameObject(Scene* scene, std::string objectName, bool isTemplate, TransformSeed seed)
    : name(std::move(objectName)), scene_(scene), template_(isTemplate) {
    // An empty seed falls back to a plain Transform. Attached first, the transform is always
    // components_[0], which cloning relies on.
    if (!seed.transform) seed = MakeTransform<Transform>();
    transform_ = static_cast<Transform*>(Attach(std::move(seed.transform), seed.cloner));
}

GameObject::~GameObject() {
    // Components go in reverse order of addition; the transform (first) goes last.
    while (!components_.empty()) {
        // Cleared before every removal, since a component's destructor may itself have looked up
        // one that is about to go.
        lookups_.clear();
        components_.pop_back();
    }
}

GameObject* GameObject::Create(std::string name, Transform* parent, TransformSeed seed) {
    if (parent) {
        GameObject* p = parent->gameObject();
        GameObject* go = p->scene()->NewObject(std::move(name), p->isTemplate(), std::move(seed));
        go->transform()->SetParent(parent, false);
        return go;
    }
    return Engine::current().scenes().constructionScene().NewObject(std::move(name), false, std::move(seed));
}

GameObject* GameObject::CreateTemplate(std::string name, TransformSeed seed) {
    return Engine::current().scenes().constructionScene().NewObject(std::move(name), true, std::move(seed));
}

GameObject* GameObject::Find(const std::string& name) {
    return Engine::current().activeScene().Find(name);
}

GameObject* GameObject::FindWithTag(const std::string& tag) {
    return Engine::current().activeScene().FindWithTag(tag);
}

void GameObject::SetLayer(int layer) {
    if (layer < 0 || layer > 31) throw std::out_of_range("layer must lie in 0..31");
    layer_ = layer;
}

void GameObject::SetActive(bool active) {
    // Taken before the flag changes, so activating an already active object wakes nothing. Under
    // an inactive parent the flag is set but waking is left to the parent's own activation.
    const bool waking = active && !active_;
    active_ = active;
    RefreshActiveInHierarchy();
    if (waking && !template_ && scene_ && Engine::exists() && &Engine::current().activeScene() == scene_ &&
        activeInHierarchy())
        scene_->AwakeSubtree(this);
}

void GameObject::RefreshActiveInHierarchy() {
    const Transform* parent = transform_->parent();
    // Reads the parent's stored result, so a change must travel from the top down. A child
    // switched off itself stays inactive when its parent turns on, and the walk stops there.
    const bool now = active_ && (!parent || parent->gameObject()->activeInHierarchy_);
    if (now == activeInHierarchy_) return;  // the subtree below already agrees
    activeInHierarchy_ = now;
    // Its behaviours left the per-frame passes while it was inactive.
    if (now && scene_ && !template_)
        for (auto& c : components_)
            if (auto* b = c->AsBehaviour()) scene_->Relist(b);
    for (Transform* child : transform_->children()) child->gameObject()->RefreshActiveInHierarchy();
}

Component* GameObject::Attach(std::unique_ptr<Component> c, Component::CloneFn cloner) {
    c->owner_ = this;
    c->cloner_ = cloner;
    Component* raw = c.get();
    components_.push_back(std::move(c));
    // A remembered nullptr for this component's type would otherwise hide it from GetComponent.
    ComponentsChanged();
    if (!template_ && scene_) scene_->RegisterComponent(raw);
    return raw;
}

namespace {

// Points references into the original subtree at the clone's matching parts.
class CloneRemapper : public RefVisitor {
public:
    std::unordered_map<const Object*, Object*> map;
    void Visit(RefBase& ref) override {
        // Empty references are skipped, and those to objects outside the cloned subtree stay
        // shared with the original.
        if (Object* target = ref.object()) {
            auto it = map.find(target);
            if (it != map.end()) ref.Retarget(it->second);
        }
    }
};

}  // namespace

GameObject* Instantiate(const GameObject* original, const Vector3* position,
                        const Quaternion* rotation, Transform* parent) {
    if (!original) throw std::invalid_argument("Instantiate: nothing to clone");
    Scene& scene = parent ? *parent->gameObject()->scene() : Engine::current().scenes().constructionScene();
    // Only a template parent makes the clone a template; a template cloned without a parent
    // becomes a live object.
    const bool asTemplate = parent && parent->gameObject()->isTemplate();

    CloneRemapper remap;
    std::vector<GameObject*> made;
    std::vector<Component*> madeComponents;

    // Copies one object and its subtree; components are copied by their own copy
    // constructors, so plain fields and shared resources (materials…) come along.
    std::function<GameObject*(const GameObject*, Transform*)> copy =
        [&](const GameObject* src, Transform* newParent) -> GameObject* {
        const Transform* st = src->transform_;
        // The stored cloner knows the concrete type, so a derived transform is not sliced to a
        // plain one.
        auto tc = st->cloner_(*st);
        GameObject::TransformSeed seed{std::unique_ptr<Transform>(static_cast<Transform*>(tc.release())), st->cloner_};
        GameObject* dst = scene.NewObject(src->name, asTemplate, std::move(seed));
        dst->tag = src->tag;
        dst->layer_ = src->layer_;
        dst->active_ = src->active_;
        dst->RefreshActiveInHierarchy();
        remap.map[src] = dst;
        Transform* t = dst->transform_;  // a copy of the source's, local pose and all
        remap.map[src->transform_] = t;
        if (newParent) t->SetParent(newParent, false);
        // Starts at 1 because the transform at 0 was already copied as the seed.
        for (size_t i = 1; i < src->components_.size(); ++i) {
            const Component* sc = src->components_[i].get();
            if (sc->destroyed_) continue;
            std::unique_ptr<Component> cc = sc->cloner_(*sc);
            cc->owner_ = dst;
            // Component's copy constructor leaves owner and cloner null; without this line,
            // cloning the clone would call a null function.
            cc->cloner_ = sc->cloner_;
            remap.map[sc] = cc.get();
            madeComponents.push_back(cc.get());
            dst->components_.push_back(std::move(cc));
            dst->ComponentsChanged();
        }
        made.push_back(dst);
        for (Transform* child : src->transform_->children()) copy(child->gameObject(), t);
        return dst;
    };

    // The root is copied without a parent and joined later, so a parent inside the original's
    // subtree does not make the copy walk into itself.
    GameObject* root = copy(original, nullptr);
    GameObject::NoteStructureChange();
    root->name = original->name + "(Clone)";
    // Waits for the full map, as a reference may point at a part copied after its holder.
    for (Component* c : madeComponents) c->VisitRefs(remap);

    Transform* rt = root->transform_;
    if (parent) rt->SetParent(parent, false);
    if (position) rt->SetPosition(*position);
    else if (parent) rt->SetLocalPosition(original->transform_->localPosition());
    if (rotation) rt->SetRotation(*rotation);
    // Registered last, so the scene receives these components with references and placement
    // already settled.
    if (!asTemplate)
        for (Component* c : madeComponents) scene.RegisterComponent(c);
    return root;
}

void Destroy(GameObject* object, float delay) {
    if (!object || !object->scene()) return;
    // The due moment is in game time: a delay of 2 at time 10 falls due at 12, and a pause holds
    // it back.
    object->scene()->ScheduleDestroy(object, Time::time() + double(delay));
}

void Destroy(Component* component, float delay) {
    if (!component || !component->gameObject()) return;
    // transform_ is a plain pointer into components_ and would dangle if its component were
    // removed.
    if (component == component->gameObject()->transform()) {
        std::fprintf(stderr, "swishline: a transform cannot be removed from its object\n");
        return;
    }
    component->gameObject()->scene()->ScheduleDestroy(component, Time::time() + double(delay));
}

void DontDestroyOnLoad(GameObject* object) {
    // Given a child, this marks its root, so the whole tree is kept.
    if (object) object->transform()->root()->gameObject()->survivesSceneChange_ = true;
}

}  // namespace swish
