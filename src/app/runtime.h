#pragma once
// One run of the game: the save, the sound device, the publisher services and
// haptics, the engine with the build list. Shared by play in a window, autoplay,
// replays and the balance report.

#include <functional>
#include <memory>
#include <string>

#include "app/options.h"
#include "platform/input/input.h"

namespace swish {

class AudioDevice;
class Engine;
class Haptics;
class LocalServices;
class SaveDatabase;
class Scene;
class Store;
struct GameBuild;

class Runtime {
public:
    // Opens everything; throws LevelFileError for a bad level file.
    explicit Runtime(const Options& options);
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    Engine& engine() { return *engine_; }
    Scene& scene();
    Store& store() { return *store_; }
    AudioDevice& audio() { return *audio_; }
    int levelCount() const { return levelCount_; }
    const std::string& assetsDir() const { return assetsDir_; }

    // Opens the boot scene (which opens the saved level on its first frame).
    void Boot();
    // One headless frame of 1/60 s with this pointer sample.
    void Step(const PointerSample& pointer);
    // Advances the sound clock (the engine's advanceClocks hook).
    void AdvanceClocks(float dt);

    static constexpr float kHeadlessFrame = 1.0f / 60.0f;

private:
    std::unique_ptr<SaveDatabase> save_;
    std::unique_ptr<Store> store_;
    std::unique_ptr<AudioDevice> audio_;
    std::unique_ptr<Haptics> haptics_;
    std::unique_ptr<LocalServices> services_;
    std::unique_ptr<Engine> engine_;
    std::string assetsDir_;
    int levelCount_ = 0;
};

std::string AssetsDirOf(const Options& options);

}  // namespace swish
