#pragma once
// The build list of scenes, the active scene, and scene loading.
//
// Index 0 is the boot scene, 1 and above are levels. A load replaces the active
// scene at the end of a frame. A background load builds the new scene at once
// but holds it (none of its behaviours run) until its activation is allowed;
// it then replaces the active scene at the end of that frame. Objects marked
// with DontDestroyOnLoad move over to the new scene.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/scene/scene.h"

namespace swish {

// Handle of a background scene load.
struct AsyncOperation {
    bool allowSceneActivation = true;
    bool isDone = false;
    // 0.9 while the built scene waits for activation, 1 once active.
    float progress() const { return isDone ? 1.0f : 0.9f; }
};

struct SceneEntry {
    std::string name;
    std::function<void(Scene&)> build;  // fills an empty scene with its objects
};

class SceneManager {
public:
    SceneManager();
    ~SceneManager();

    void SetBuildList(std::vector<SceneEntry> entries);
    int sceneCount() const { return int(buildList_.size()); }
    const SceneEntry& entry(int index) const { return buildList_.at(size_t(index)); }

    Scene& activeScene() { return *active_; }
    // How many scenes have become active so far (opened now or released): it
    // changes exactly when the active scene does.
    long long activations() const { return activations_; }
    // Where GameObject::Create puts new objects: the scene being built, else the active one.
    Scene& constructionScene() { return building_ ? *building_ : *active_; }

    // Replaces the active scene with scene `index` at the end of this frame.
    void LoadScene(int index);
    // Builds scene `index` now and holds it until `allowSceneActivation`.
    std::shared_ptr<AsyncOperation> LoadSceneAsync(int index, bool allowSceneActivation = true);
    // Builds and activates a scene right away; only for start-up and tests, never
    // from inside a frame.
    void OpenNow(int index);
    // Runs an ad-hoc scene (a developer playground, a test fixture) that is not in the build list.
    void OpenNow(const std::string& name, const std::function<void(Scene&)>& build);

    // Step 7 of the frame: activates a pending scene whose activation is allowed.
    void EndOfFrame();
    // Destroys every scene (end of the program).
    void Shutdown();

private:
    std::unique_ptr<Scene> Build(int index, const std::string& name,
                                 const std::function<void(Scene&)>& build);
    void Activate(std::unique_ptr<Scene> next);

    std::vector<SceneEntry> buildList_;
    std::unique_ptr<Scene> active_;
    Scene* building_ = nullptr;
    std::unique_ptr<Scene> pending_;
    std::shared_ptr<AsyncOperation> pendingOp_;
    long long activations_ = 0;
};

// The behaviours' view of scene loading.
class Scenes {
public:
    static void LoadScene(int index);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(int index);
    static int activeSceneIndex();
    static int sceneCount();
};

}  // namespace swish
