/*
 * Wires an engine to a temporary save, a headless sound device and a scripted pointer, and takes
 * it all down again. The engine's hooks feed the pointer and move the sound clock by the frame's
 * time. Prefs, Random, Input and Screen are shared by the whole process, so a second harness alive
 * at the same time would take them over from the first.
 */
#include "support/game/game_harness.h"

#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "platform/audio/headless_audio_device.h"
#include "platform/input/input.h"
#include "platform/math/random.h"
#include "platform/render/camera.h"
#include "platform/scene/engine.h"
#include "platform/store/prefs.h"
#include "platform/store/save_database.h"
#include "platform/store/store.h"
#include "platform/ui/ui_system.h"
#include "progress/keys.h"
#include "scenes/build_list.h"

namespace swish::testing {

namespace {
std::string AssetsDir() {
    // An empty SWISH_ASSETS counts as unset.
    if (const char* env = std::getenv("SWISH_ASSETS"); env && *env) return env;
#ifdef SWISH_SOURCE_DIR
    return std::string(SWISH_SOURCE_DIR) + "/assets";
#else
    return "assets";
#endif
}
}  // namespace

GameHarness::GameHarness(unsigned long long seed, int screenWidth, int screenHeight) {
    char pattern[] = "/tmp/swish-game-XXXXXX";
    // mkdtemp fills in the X's in place, so the pattern has to be a writable array.
    dir_ = mkdtemp(pattern);
    savePath_ = dir_ + "/save.db";
    std::ostringstream quiet;
    save_ = SaveDatabase::Open(savePath_, std::cerr);
    store_ = std::make_unique<Store>(*save_);
    UseKeyRules(*store_, std::cerr);
    Prefs::Use(store_.get());
    Random::InitState(seed);
    Input::Reset();
    Screen::SetSize(screenWidth, screenHeight);
    audio_ = std::make_unique<HeadlessAudioDevice>();
    engine_ = std::make_unique<Engine>();
    engine_->sampleInput = [this] {
        // Sampling comes first, so the interface handles this frame's pointer state and not the
        // previous one.
        pointer_.Sample();
        Ui::ProcessPointer(engine_->activeScene());
    };
    engine_->advanceClocks = [this](float dt) { audio_->Advance(dt); };
    GameBuild build = LoadGameBuild(AssetsDir(), false);
    engine_->scenes().SetBuildList(std::move(build.entries));
}

GameHarness::~GameHarness() {
    // The engine goes first because its hooks use audio_. Prefs then lets go of the store before
    // it is destroyed, and the store goes before the database it was built on.
    engine_.reset();
    audio_.reset();
    Prefs::Use(nullptr);
    store_.reset();
    save_.reset();
    // With an error_code, a failed removal is reported there and does not throw out of the
    // destructor.
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
}

Engine& GameHarness::engine() { return *engine_; }
Scene& GameHarness::scene() { return engine_->activeScene(); }
Store& GameHarness::store() { return *store_; }

void GameHarness::OpenLevel(int buildIndex) { engine_->scenes().OpenNow(buildIndex); }

void GameHarness::Run(int frames) {
    for (int i = 0; i < frames; ++i) engine_->Frame(1.0f / 60.0f);
}

Vector2 GameHarness::ScreenPointOf(const Vector3& world) {
    Camera* camera = Camera::main();
    if (!camera) return {};
    Vector3 p = camera->WorldToScreenPoint(world);
    return {p.x, p.y};
}

}  // namespace swish::testing
