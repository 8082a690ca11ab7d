#pragma once
// A scene: the objects of one level (or of the boot screen), their templates,
// and the per-scene systems of the engine rooms (the physics world…).

#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "platform/scene/game_object.h"

namespace swish {

class Behaviour;

// A per-scene part of an engine room (for example the physics world).
class SceneSystem {
public:
    virtual ~SceneSystem() = default;
    // One physics step of `dt` seconds, after every FixedUpdate; delivers the
    // step's events before it returns.
    virtual void Step(float dt) { (void)dt; }
    // End of frame, after destroyed objects have been removed.
    virtual void EndOfFrame() {}
};

class Scene {
public:
    Scene(std::string name, int buildIndex);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }

    GameObject* CreateObject(std::string name, Transform* parent = nullptr);
    GameObject* CreateTemplate(std::string name);
    GameObject* NewObject(std::string name, bool isTemplate, GameObject::TransformSeed seed);

    // Active (non-template) objects only.
    GameObject* Find(const std::string& name) const;
    GameObject* FindWithTag(const std::string& tag) const;
    // Every live object, in creation order (templates excluded).
    std::vector<GameObject*> Objects() const;
    std::vector<GameObject*> Roots() const;
    size_t objectCount() const { return objects_.size(); }
    // A number no other scene shares (even one made where this one stood): with
    // objectsMade(), what a look-up kept by someone else checks it still stands on.
    std::uint64_t id() const { return id_; }
    // How many objects have been made in or moved into this scene so far.
    std::uint64_t objectsMade() const { return objectsMade_; }
    // Calls `visit` on every live object (templates excluded) made in or moved
    // into this scene after the first `made` of them, in creation order.
    template <class Visit>
    void ForEachObjectMadeAfter(std::uint64_t made, Visit visit) const {
        auto at = objects_.end();
        while (at != objects_.begin() && (*(at - 1))->madeAs_ >= made) --at;
        for (; at != objects_.end(); ++at)
            if (!(*at)->template_ && !(*at)->destroyed_) visit(at->get());
    }

    // The system of type T of this scene, made on first use.
    template <class T>
    T& GetSystem() {
        if (T* found = FindSystem<T>()) return *found;
        auto& slot = systems_[std::type_index(typeid(T))];
        if (!slot) {
            slot = std::make_unique<T>(*this);
            systemOrder_.push_back(slot.get());
            systemTypes_.push_back(&typeid(T));
        }
        return static_cast<T&>(*slot);
    }
    template <class T>
    T* FindSystem() const {
        // A handful of systems, asked for many times a frame: by the address of
        // their type first, which spares comparing type names.
        for (size_t i = 0; i < systemTypes_.size(); ++i)
            if (systemTypes_[i] == &typeid(T)) return static_cast<T*>(systemOrder_[i]);
        auto it = systems_.find(std::type_index(typeid(T)));
        return it == systems_.end() ? nullptr : static_cast<T*>(it->second.get());
    }

    // ----- The frame loop's steps (called by Engine::Frame) -----
    void AwakeAndStartNew();
    // Wakes the behaviours under a freshly activated object (not yet awoken ones).
    void AwakeSubtree(GameObject* object);
    void FixedUpdateAll();
    void StepSystems(float dt);
    // With `pausedOnly` (a paused match) only the behaviours that run while paused take part.
    void UpdateAll(bool pausedOnly = false);
    void RunRoutinesAll(long long frame, double time, bool pausedOnly = false);
    void LateUpdateAll(bool pausedOnly = false);
    // Carries out due delayed destroys and removes destroyed objects and components.
    void RemoveDestroyed(double time);

    // ----- Object life (used by GameObject, Instantiate and Destroy) -----
    void Adopt(std::unique_ptr<GameObject> object);
    void RegisterComponent(Component* c);
    // A behaviour of this scene may have work again in a pass it left (its
    // object became active, it was told to take part again): it rejoins each
    // such pass in creation order, and is visited in a pass running now if it
    // comes after the behaviour being run.
    void Relist(Behaviour* b);
    // A behaviour of this scene now has a routine or a delayed call: the routine
    // step visits it (in creation order) until it has none left.
    void ListWaiting(Behaviour* b);
    void ScheduleDestroy(Object* target, double atTime);
    // Moves every object marked to survive scene changes into `next`.
    void HandOverSurvivors(Scene& next);
    // Destroys everything now (scene change or shutdown), calling OnDestroy hooks.
    void DestroyAll();

private:
    struct PendingDestroy {
        RefBase target;
        double atTime;
    };
    void MarkDestroyed(GameObject* object);
    void DetachComponent(Component* c);
    // The behaviours that take part in one per-frame pass, creation order:
    // every live behaviour, less those whose class is known to leave the hook
    // empty, those resting from it and those found on an inactive object.
    struct Pass {
        unsigned char hook = 0;  // its bit of Behaviour::Hook
        std::vector<Behaviour*> takers;
        size_t at = 0;  // the one being run, while the pass runs
        bool running = false;
    };
    // Runs `pass`: calls `hook` on each taker that runs, then lets go of those
    // that have left it.
    template <class Hook>
    void RunPass(Pass& pass, bool pausedOnly, Hook hook);
    void Join(Pass& pass, Behaviour* b);
    // Takes the behaviours for which `leaving` holds out of every list.
    template <class Leaving>
    void Unlist(Leaving leaving);

    std::string name_;
    int buildIndex_;
    std::vector<std::unique_ptr<GameObject>> objects_;  // creation order, templates included
    std::vector<Behaviour*> behaviours_;                // live behaviours, creation order
    std::vector<Behaviour*> unstarted_;                 // those of them not started yet, creation order
    bool mayStart_ = true;  // one of them may start: joined, its object made active, or disabled (may be enabled)
    Pass fixedUpdaters_, updaters_, lateUpdaters_;
    // Those with routines or delayed calls, creation order, and where the
    // routine step is in that list while it runs (a behaviour listed during the
    // step lands before or after it).
    std::vector<Behaviour*> waiting_;
    size_t waitingAt_ = 0;
    bool inRoutineStep_ = false;
    long long behavioursMade_ = 0;  // the next behaviour's place in creation order
    std::vector<PendingDestroy> pending_;
    // The earliest time one of them is due (kNever with none).
    static constexpr double kNever = std::numeric_limits<double>::infinity();
    double nextDestroyAt_ = kNever;
    std::map<std::type_index, std::unique_ptr<SceneSystem>> systems_;
    std::vector<SceneSystem*> systemOrder_;
    std::vector<const std::type_info*> systemTypes_;  // the type of each of systemOrder_
    bool anyDestroyed_ = false;
    bool componentsDestroyed_ = false;  // a component was destroyed without its object
    std::uint64_t id_ = 0;
    std::uint64_t objectsMade_ = 0;
};

}  // namespace swish
