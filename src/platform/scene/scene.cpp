#include "platform/scene/scene.h"

#include <algorithm>
#include <utility>

#include "platform/context/engine_context.h"
#include "platform/scene/behaviour.h"

namespace swish {

Scene::Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {
    fixedUpdaters_.hook = Behaviour::kFixedUpdate;
    updaters_.hook = Behaviour::kUpdate;
    lateUpdaters_.hook = Behaviour::kLateUpdate;
    id_ = ++EngineContext::Current().scenesMade;
}

Scene::~Scene() { DestroyAll(); }

GameObject* Scene::NewObject(std::string name, bool isTemplate, GameObject::TransformSeed seed) {
    auto go = std::unique_ptr<GameObject>(new GameObject(this, std::move(name), isTemplate, std::move(seed)));
    GameObject* raw = go.get();
    raw->madeAs_ = objectsMade_++;
    objects_.push_back(std::move(go));
    return raw;
}

GameObject* Scene::CreateObject(std::string name, Transform* parent) {
    GameObject* raw = NewObject(std::move(name), false, {});
    if (parent) raw->transform()->SetParent(parent, false);
    return raw;
}

GameObject* Scene::CreateTemplate(std::string name) { return NewObject(std::move(name), true, {}); }

void Scene::Adopt(std::unique_ptr<GameObject> object) {
    object->scene_ = this;
    object->madeAs_ = objectsMade_++;
    objects_.push_back(std::move(object));
}

GameObject* Scene::Find(const std::string& name) const {
    for (auto& o : objects_)
        if (!o->template_ && o->name == name && o->activeInHierarchy()) return o.get();
    return nullptr;
}

GameObject* Scene::FindWithTag(const std::string& tag) const {
    for (auto& o : objects_)
        if (!o->template_ && o->tag == tag && o->activeInHierarchy()) return o.get();
    return nullptr;
}

std::vector<GameObject*> Scene::Objects() const {
    std::vector<GameObject*> out;
    for (auto& o : objects_)
        if (!o->template_ && !o->destroyed_) out.push_back(o.get());
    return out;
}

std::vector<GameObject*> Scene::Roots() const {
    std::vector<GameObject*> out;
    for (auto& o : objects_)
        if (!o->template_ && !o->destroyed_ && !o->transform()->parent()) out.push_back(o.get());
    return out;
}

void Scene::RegisterComponent(Component* c) {
    if (c->attached_) return;
    c->attached_ = true;
    if (auto* b = c->AsBehaviour()) {
        b->order_ = behavioursMade_++;
        behaviours_.push_back(b);
        if (!b->started_) {
            unstarted_.push_back(b);
            mayStart_ = true;
        }
        b->listedIn_ = 0;
        for (Pass* pass : {&fixedUpdaters_, &updaters_, &lateUpdaters_})
            if (!b->leavesEmpty(Behaviour::Hook(pass->hook))) {
                pass->takers.push_back(b);
                b->listedIn_ |= pass->hook;
            }
        if (b->waits()) ListWaiting(b);
    }
    c->OnAttached();
}

void Scene::ListWaiting(Behaviour* b) {
    if (b->listedAsWaiting_ || !b->attached_) return;
    b->listedAsWaiting_ = true;
    const auto at = std::upper_bound(waiting_.begin(), waiting_.end(), b,
                                     [](const Behaviour* x, const Behaviour* y) { return x->order_ < y->order_; });
    // Listed behind the routine step's place, it is not visited again this step.
    if (inRoutineStep_ && size_t(at - waiting_.begin()) <= waitingAt_) ++waitingAt_;
    waiting_.insert(at, b);
}

void Scene::Relist(Behaviour* b) {
    if (!b->started_) mayStart_ = true;
    if (!b->attached_ || b->destroyed_ || b->gameObject()->scene() != this || !b->gameObject()->activeInHierarchy())
        return;
    for (Pass* pass : {&fixedUpdaters_, &updaters_, &lateUpdaters_})
        if (!(b->listedIn_ & pass->hook) && !((b->emptyHooks_ | b->restingHooks_) & pass->hook)) Join(*pass, b);
}

void Scene::Join(Pass& pass, Behaviour* b) {
    b->listedIn_ |= pass.hook;
    const auto at = std::upper_bound(pass.takers.begin(), pass.takers.end(), b,
                                     [](const Behaviour* x, const Behaviour* y) { return x->order_ < y->order_; });
    // Joining behind the one being run, it is not visited again in this run.
    if (pass.running && size_t(at - pass.takers.begin()) <= pass.at) ++pass.at;
    pass.takers.insert(at, b);
}

template <class Leaving>
void Scene::Unlist(Leaving leaving) {
    for (auto* list : {&behaviours_, &unstarted_}) std::erase_if(*list, leaving);
    for (Pass* pass : {&fixedUpdaters_, &updaters_, &lateUpdaters_})
        std::erase_if(pass->takers, [&](Behaviour* b) {
            if (!leaving(b)) return false;
            b->listedIn_ &= ~pass->hook;
            return true;
        });
    std::erase_if(waiting_, [&](Behaviour* b) {
        if (!leaving(b)) return false;
        b->listedAsWaiting_ = false;
        return true;
    });
}

// ----- Frame steps -----------------------------------------------------------

namespace {
bool Runs(const Behaviour* b) {
    return b->isActiveAndEnabled();
}
}  // namespace

void Scene::AwakeAndStartNew() {
    // Only behaviours that have not started are visited (a started one has
    // nothing left to do here). The list may grow while we go (a Start that
    // clones a ball): those join in this same pass, so everything made during
    // start-up starts this frame.
    //
    // Most frames every one of them waits on an inactive object or is disabled:
    // when the first pass finds none that may start and wakes nobody, no code
    // ran that could change that, and the second pass is skipped. When all of
    // them wait on inactive objects, nothing is looked at again until an object
    // becomes active or a behaviour joins (a disabled one may be enabled at any
    // moment, so those are looked at every frame).
    if (unstarted_.empty() || !mayStart_) return;
    bool anyMayStart = false;
    bool anyDisabled = false;
    for (size_t i = 0; i < unstarted_.size(); ++i) {
        Behaviour* b = unstarted_[i];
        if (!Runs(b)) {
            anyDisabled = anyDisabled || (!b->enabled && b->gameObject()->activeInHierarchy());
            continue;
        }
        anyMayStart = true;
        if (!b->awoken_) {
            b->awoken_ = true;
            b->Awake();
        }
    }
    if (!anyMayStart) {
        mayStart_ = anyDisabled;
        return;
    }
    for (size_t i = 0; i < unstarted_.size(); ++i) {
        Behaviour* b = unstarted_[i];
        if (!b->awoken_ && Runs(b)) {
            b->awoken_ = true;
            b->Awake();
        }
        if (b->awoken_ && !b->started_ && Runs(b)) {
            b->started_ = true;
            b->Start();
        }
    }
    std::erase_if(unstarted_, [](const Behaviour* b) { return b->started_; });
}

void Scene::AwakeSubtree(GameObject* object) {
    for (Transform* t : object->transform()->Subtree(false))
        for (auto& c : t->gameObject()->components_) {
            auto* b = c->AsBehaviour();
            if (b && c->attached_ && !b->awoken_ && !b->destroyed_ && Runs(b)) {
                b->awoken_ = true;
                b->Awake();
            }
        }
}

// Calls `hook` on every started, active behaviour of the pass that existed when
// it began (only on those that run while paused, when `pausedOnly`).
template <class Hook>
void Scene::RunPass(Pass& pass, bool pausedOnly, Hook hook) {
    // Behaviours made during the pass wait for the next; they come last in creation order.
    const long long madeBefore = behavioursMade_;
    const unsigned char bit = pass.hook;
    const auto leaves = [bit](const Behaviour* b) {
        return ((b->emptyHooks_ | b->restingHooks_) & bit) || !b->gameObject()->activeInHierarchy();
    };
    bool someLeave = false;
    pass.running = true;
    for (pass.at = 0; pass.at < pass.takers.size(); ++pass.at) {
        Behaviour* b = pass.takers[pass.at];
        if (b->order_ >= madeBefore) break;
        if (b->started_ && !b->destroyed_ && (!pausedOnly || b->runsWhilePaused) && Runs(b)) hook(b);
        someLeave = someLeave || leaves(b);
    }
    pass.running = false;
    if (someLeave)
        std::erase_if(pass.takers, [&](Behaviour* b) {
            if (!leaves(b)) return false;
            b->listedIn_ &= ~bit;
            return true;
        });
}

void Scene::FixedUpdateAll() {
    RunPass(fixedUpdaters_, false, [](Behaviour* b) { b->FixedUpdate(); });
}
void Scene::UpdateAll(bool pausedOnly) {
    RunPass(updaters_, pausedOnly, [](Behaviour* b) { b->Update(); });
}
void Scene::LateUpdateAll(bool pausedOnly) {
    RunPass(lateUpdaters_, pausedOnly, [](Behaviour* b) { b->LateUpdate(); });
}

void Scene::RunRoutinesAll(long long frame, double time, bool pausedOnly) {
    if (waiting_.empty()) return;
    // Behaviours made during the step wait for the next; they come last in creation order.
    const long long madeBefore = behavioursMade_;
    inRoutineStep_ = true;
    for (waitingAt_ = 0; waitingAt_ < waiting_.size(); ++waitingAt_) {
        Behaviour* b = waiting_[waitingAt_];
        if (b->order_ >= madeBefore) break;
        if (b->started_ && !b->destroyed_ && (!pausedOnly || b->runsWhilePaused) && Runs(b))
            b->RunRoutines(frame, time);
    }
    inRoutineStep_ = false;
    std::erase_if(waiting_, [](Behaviour* b) {
        if (b->waits()) return false;
        b->listedAsWaiting_ = false;
        return true;
    });
}

void Scene::StepSystems(float dt) {
    for (SceneSystem* s : systemOrder_) s->Step(dt);
}

// ----- Destruction -----------------------------------------------------------

void Scene::ScheduleDestroy(Object* target, double atTime) {
    pending_.push_back({RefBase(target), atTime});
    nextDestroyAt_ = std::min(nextDestroyAt_, atTime);
}

void Scene::MarkDestroyed(GameObject* object) {
    if (object->destroyed_) return;
    object->destroyed_ = true;
    anyDestroyed_ = true;
    for (Transform* child : object->transform()->children()) MarkDestroyed(child->gameObject());
}

void Scene::DetachComponent(Component* c) {
    if (c->attached_) {
        if (auto* b = c->AsBehaviour()) {
            if (b->awoken_) b->OnDestroy();
            b->routines_.clear();
            b->delayed_.clear();
        }
        c->OnDetached();
        c->attached_ = false;
    }
}

void Scene::RemoveDestroyed(double time) {
    // Due destroys, in the order they were asked for. Most frames none is due
    // (a ball on the floor waits twenty seconds for its own).
    if (time >= nextDestroyAt_) {
        nextDestroyAt_ = kNever;
        size_t kept = 0;
        for (auto& p : pending_) {
            Object* target = p.target.object();
            if (!target) continue;
            if (p.atTime > time) {
                nextDestroyAt_ = std::min(nextDestroyAt_, p.atTime);
                if (&pending_[kept] != &p) pending_[kept] = std::move(p);
                ++kept;
                continue;
            }
            if (auto* go = dynamic_cast<GameObject*>(target)) {
                MarkDestroyed(go);
            } else if (auto* c = dynamic_cast<Component*>(target)) {
                c->destroyed_ = true;
                if (c->gameObject()) c->gameObject()->ComponentsChanged();
                anyDestroyed_ = true;
                componentsDestroyed_ = true;
            }
        }
        pending_.resize(kept);
    }
    if (!anyDestroyed_) {
        for (SceneSystem* s : systemOrder_) s->EndOfFrame();
        return;
    }
    anyDestroyed_ = false;
    // Only when a component went on its own do the live objects' lists need a look.
    const bool lonePartsGo = std::exchange(componentsDestroyed_, false);
    GameObject::NoteStructureChange();

    // Hooks first (every doomed part still exists while they run), then removal.
    for (auto& o : objects_) {
        if (o->destroyed_) {
            for (auto& c : o->components_) DetachComponent(c.get());
        } else if (lonePartsGo) {
            for (auto& c : o->components_)
                if (c->destroyed_) DetachComponent(c.get());
        }
    }
    Unlist([](const Behaviour* b) { return b->destroyed_ || b->gameObject()->destroyed_; });
    if (lonePartsGo) {
        for (auto& o : objects_) {
            if (o->destroyed_) continue;
            auto& cs = o->components_;
            const auto gone = std::remove_if(cs.begin(), cs.end(),
                                             [](const std::unique_ptr<Component>& c) { return c->destroyed_; });
            if (gone == cs.end()) continue;
            cs.erase(gone, cs.end());
            o->ComponentsChanged();
        }
    }
    // Children before parents is not needed: transforms unlink themselves.
    objects_.erase(std::remove_if(objects_.begin(), objects_.end(),
                                  [](const std::unique_ptr<GameObject>& o) { return o->destroyed_; }),
                   objects_.end());
    for (SceneSystem* s : systemOrder_) s->EndOfFrame();
}

void Scene::HandOverSurvivors(Scene& next) {
    std::vector<GameObject*> movers;
    for (auto& o : objects_)
        if (!o->destroyed_ && o->transform()->root()->gameObject()->survivesSceneChange_) movers.push_back(o.get());
    if (movers.empty()) return;
    // Leave this scene's registries, then join the next scene's.
    for (GameObject* o : movers)
        for (auto& c : o->components_) {
            if (!c->attached_) continue;
            c->OnDetached();
            c->attached_ = false;
        }
    Unlist([](const Behaviour* b) { return b->gameObject()->transform()->root()->gameObject()->survivesSceneChange_; });
    for (auto it = objects_.begin(); it != objects_.end();) {
        GameObject* o = it->get();
        if (std::find(movers.begin(), movers.end(), o) != movers.end()) {
            next.Adopt(std::move(*it));
            it = objects_.erase(it);
        } else {
            ++it;
        }
    }
    for (GameObject* o : movers)
        if (!o->template_)
            for (auto& c : o->components_) next.RegisterComponent(c.get());
}

void Scene::DestroyAll() {
    for (auto& o : objects_)
        for (auto& c : o->components_) DetachComponent(c.get());
    Unlist([](const Behaviour*) { return true; });
    pending_.clear();
    nextDestroyAt_ = kNever;
    objects_.clear();
    systemOrder_.clear();
    systemTypes_.clear();
    systems_.clear();
}

}  // namespace swish
