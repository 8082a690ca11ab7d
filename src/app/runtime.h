#pragma once
// One run of the game: the save, the sound device, the publisher services and
// haptics, the engine with the build list, all in an engine context of the
// run's own that is current on the thread that made the run until it ends (so
// runs on two threads are two games that never meet). Shared by play in a
// window, autoplay, replays and the balance report.
//
// A window's run may start in two halves on two threads (see PlayInWindow):
// the sound card and the gamepad open with the run (SDL starts its subsystems
// on the thread that opens the window, and counts them without locks), the
// rest in OpenGame on another thread while the window opens; the run then
// moves back with LeaveThread there and EnterThread here. It is current on
// one thread at a time, and whichever thread that is plays it.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/options.h"
#include "platform/context/engine_context.h"
#include "platform/input/input.h"
#include "platform/store/store.h"

namespace swish {

class AudioDevice;
class Engine;
class Haptics;
class LocalServices;
class SaveDatabase;
class Scene;
struct GameBuild;

class Runtime {
public:
    // Opens everything; throws LevelFileError for a bad level file. With
    // `startStore`, the save is emptied and filled with these entries first
    // (a replay starts from the recorded save). With `build`, the level files
    // read already (the balance report reads them once for all its matches:
    // a build is never written, so runs on any thread may share one).
    explicit Runtime(const Options& options, const std::vector<StoreEntry>* startStore = nullptr,
                     const GameBuild* build = nullptr);
    // The first half of a run started in two: the context, the sound device and
    // haptics, current on no thread when it returns. OpenGame must follow before
    // anything else is asked of it.
    struct DevicesOnly {};
    Runtime(const Options& options, DevicesOnly);
    // The second half, on the thread the run is current on (any one): the save,
    // the services and the engine with the level files. Throws what the
    // constructor above throws.
    void OpenGame(const Options& options);

    // The process ends after this run (see ProcessEnd): the sound card, closing
    // since the run's last frame (BeginClosing; SDL lets a card's last buffers
    // drain, some 25-35 ms), is left to finish with the process rather than
    // waited for as the run ends. Everything else closes as usual.
    void LeaveSoundCardToProcessEnd() { leaveSoundCard_ = true; }

    // Ends the run's being current on this thread, which must be the one it is current on.
    void LeaveThread();
    // Makes the run current on this thread; it must be current on none.
    void EnterThread();
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    Engine& engine() { return *engine_; }
    Scene& scene();
    Store& store() { return *store_; }
    AudioDevice& audio() { return *audio_; }
    int levelCount() const { return levelCount_; }
    const std::string& assetsDir() const { return assetsDir_; }
    // The seed of the game's random stream (--seed, or drawn when not given).
    std::uint64_t seed() const { return seed_; }
    // What the save held before the run touched it.
    const std::vector<StoreEntry>& startStore() const { return startStore_; }

    // Opens the boot scene (which opens the saved level on its first frame).
    void Boot();
    // One headless frame with this pointer sample (of 1/60 s unless told otherwise).
    void Step(const PointerSample& pointer, float frameSeconds = kHeadlessFrame);
    // Advances the sound clock (the engine's advanceClocks hook).
    void AdvanceClocks(float dt);

    static constexpr float kHeadlessFrame = 1.0f / 60.0f;

    // Sees every headless frame's pointer sample and frame time as Input gets
    // them (the recorder listens here); empty when nobody listens.
    std::function<void(const PointerSample& pointer, float frameSeconds)> onFrame;

private:
    void StartDevices(const Options& options);
    void OpenSave(const Options& options, const std::vector<StoreEntry>* startStore);
    void OpenEngine(const Options& options, const GameBuild* build);

    // First, so that they outlive everything else of the run; current_ is empty
    // while the run is current on no thread.
    EngineContext context_;
    std::optional<CurrentContext> current_{std::in_place, context_};

    std::unique_ptr<SaveDatabase> save_;
    std::unique_ptr<Store> store_;
    std::unique_ptr<AudioDevice> audio_;
    std::unique_ptr<Haptics> haptics_;
    std::unique_ptr<LocalServices> services_;
    std::unique_ptr<Engine> engine_;
    std::string assetsDir_;
    int levelCount_ = 0;
    std::uint64_t seed_ = 0;
    std::vector<StoreEntry> startStore_;
    bool leaveSoundCard_ = false;
};

// Where the level files and the league are read from: --assets, else
// $SWISH_ASSETS, else the assets installed beside the binary
// (<prefix>/share/swishline for <prefix>/bin/swishline), else the source tree
// the binary was built from.
std::string AssetsDirOf(const Options& options);
// The installed assets beside the running binary; "" when there are none.
std::string InstalledAssetsDir();

}  // namespace swish
