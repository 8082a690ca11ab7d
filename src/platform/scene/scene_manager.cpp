/*
 * Builds a scene's objects at once and, except through OpenNow, parks the result until EndOfFrame
 * swaps it in. Each swap goes through Activate, which carries surviving objects across before the
 * old scene dies. The static Scenes calls forward to the current engine's manager.
 */
#include "platform/scene/scene_manager.h"

#include <stdexcept>

#include "platform/scene/engine.h"

namespace swish {

SceneManager::SceneManager() : active_(std::make_unique<Scene>("(empty)", -1)) {}

SceneManager::~SceneManager() { Shutdown(); }

void SceneManager::SetBuildList(std::vector<SceneEntry> entries) { buildList_ = std::move(entries); }

// While `build` runs, building_ routes new objects into this scene. The previous value is put back
// even on a throw, so a nested build returns to its outer scene.
std::unique_ptr<Scene> SceneManager::Build(int index, const std::string& name,
                                           const std::function<void(Scene&)>& build) {
    auto scene = std::make_unique<Scene>(name, index);
    Scene* outer = building_;
    building_ = scene.get();
    try {
        if (build) build(*scene);
    } catch (...) {
        building_ = outer;
        throw;
    }
    building_ = outer;
    return scene;
}

void SceneManager::LoadScene(int index) {
    if (index < 0 || index >= sceneCount())
        throw std::out_of_range("no scene with build index " + std::to_string(index));
    // Build runs before pending_ is assigned, so a throwing build leaves an earlier pending load
    // in place.
    pending_ = Build(index, entry(index).name, entry(index).build);
    pendingOp_ = std::make_shared<AsyncOperation>();
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int index, bool allowSceneActivation) {
    LoadScene(index);
    pendingOp_->allowSceneActivation = allowSceneActivation;
    return pendingOp_;
}

void SceneManager::OpenNow(int index) {
    if (index < 0 || index >= sceneCount())
        throw std::out_of_range("no scene with build index " + std::to_string(index));
    Activate(Build(index, entry(index).name, entry(index).build));
}

void SceneManager::OpenNow(const std::string& name, const std::function<void(Scene&)>& build) {
    Activate(Build(-1, name, build));
}

void SceneManager::Activate(std::unique_ptr<Scene> next) {
    std::unique_ptr<Scene> old = std::move(active_);
    // Survivors must leave before old.reset(), which destroys whatever the old scene still owns.
    if (old) old->HandOverSurvivors(*next);
    active_ = std::move(next);
    ++activations_;
    old.reset();  // destroys the old scene's objects (their OnDestroy hooks run)
}

void SceneManager::EndOfFrame() {
    if (!pending_ || !pendingOp_->allowSceneActivation) return;
    // Both pending members are emptied before hooks run, so a load requested by an OnDestroy hook
    // during the swap is kept for a later frame.
    auto op = std::move(pendingOp_);
    Activate(std::move(pending_));
    op->isDone = true;
}

void SceneManager::Shutdown() {
    pending_.reset();
    pendingOp_.reset();
    active_.reset();
    // An empty scene stands in so that activeScene() still has something to dereference.
    active_ = std::make_unique<Scene>("(empty)", -1);
}

void Scenes::LoadScene(int index) { Engine::current().scenes().LoadScene(index); }

std::shared_ptr<AsyncOperation> Scenes::LoadSceneAsync(int index) {
    return Engine::current().scenes().LoadSceneAsync(index);
}

int Scenes::activeSceneIndex() { return Engine::current().activeScene().buildIndex(); }

int Scenes::sceneCount() { return Engine::current().scenes().sceneCount(); }

}  // namespace swish
