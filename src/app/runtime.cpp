#include "app/runtime.h"

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <random>

#include "app/build_info.h"
#include "app/process_end.h"
#include "platform/audio/headless_audio_device.h"
#include "platform/audio/sdl_audio_device.h"
#include "platform/math/random.h"
#include "platform/scene/engine.h"
#include "platform/services/gamepad_haptics.h"
#include "platform/services/local_services.h"
#include "platform/services/publisher_services.h"
#include "platform/store/prefs.h"
#include "platform/store/save_database.h"
#include "platform/store/store.h"
#include "platform/ui/ui_system.h"
#include "progress/keys.h"
#include "scenes/build_list.h"
#include "scenes/settings_ornament.h"

namespace swish {

std::string InstalledAssetsDir() {
#ifdef __EMSCRIPTEN__
    return "";  // the page is never installed: its assets are packed with it
#else
    std::error_code error;
    const std::filesystem::path binary = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return "";
    const std::filesystem::path dir = binary.parent_path() / SWISH_INSTALLED_ASSETS;
    if (!std::filesystem::is_regular_file(dir / "levels" / "build.json", error)) return "";
    return dir.lexically_normal().string();
#endif
}

std::string AssetsDirOf(const Options& o) {
    if (!o.assetsDir.empty()) return o.assetsDir;
    if (const char* env = std::getenv("SWISH_ASSETS"); env && *env) return env;
    if (std::string installed = InstalledAssetsDir(); !installed.empty()) return installed;
    return SWISH_DEFAULT_ASSETS;
}

namespace {

// The save a run plays on. A person's game in a window plays on the player's save (or --save);
// a run that nobody plays by hand (autoplay, a replay, a screenshot, a plain headless run) never
// touches the player's save: it plays on --save when one is given, else on a save in memory.
std::unique_ptr<SaveDatabase> OpenSaveFor(const Options& o) {
    if (!o.savePath.empty())
        return SaveDatabase::Open(o.savePath, std::cerr, o.scratchSave ? SaveKind::Scratch : SaveKind::Player);
    if (o.headless || o.autoplay || !o.screenshot.empty()) return SaveDatabase::OpenInMemory();
    return SaveDatabase::Open(SaveDatabase::DefaultPath(), std::cerr);
}

}  // namespace

Runtime::Runtime(const Options& o, const std::vector<StoreEntry>* startStore, const GameBuild* build)
    : assetsDir_(AssetsDirOf(o)) {
    OpenSave(o, startStore);
    StartDevices(o);
    OpenEngine(o, build);
}

Runtime::Runtime(const Options& o, DevicesOnly) : assetsDir_(AssetsDirOf(o)) {
    StartDevices(o);
    LeaveThread();
}

void Runtime::OpenGame(const Options& o) {
    OpenSave(o, nullptr);
    OpenEngine(o, nullptr);
}

void Runtime::LeaveThread() { current_.reset(); }

void Runtime::EnterThread() { current_.emplace(context_); }

void Runtime::OpenSave(const Options& o, const std::vector<StoreEntry>* startStore) {
    save_ = OpenSaveFor(o);
    store_ = std::make_unique<Store>(*save_);
    UseKeyRules(*store_, std::cerr);
    if (startStore) {
        store_->DeleteAll();
        for (const StoreEntry& e : *startStore) {
            if (e.isString)
                store_->SetString(e.key, e.stringValue);
            else
                store_->SetInt(e.key, e.intValue);
        }
    }
    startStore_ = store_->Entries();
    Prefs::Use(store_.get());
}

void Runtime::StartDevices(const Options& o) {
    seed_ = o.seed.value_or(std::random_device{}());
    Random::InitState(seed_);
    Input::Reset();
    Screen::SetSize(o.windowWidth, o.windowHeight);

    // Without a display the window will refuse to open with one clear line;
    // don't let the sound system speak first.
#ifdef __EMSCRIPTEN__
    const bool display = true;  // the page; its sound starts with the player's first touch
#else
    auto set = [](const char* name) { const char* v = std::getenv(name); return v && *v; };
    const bool display = set("DISPLAY") || set("WAYLAND_DISPLAY");
#endif
    // Headless, nothing is ever seen: what is only there to be seen can skip its work.
    context_.drawsNothing = o.headless;
    if (o.headless || !display)
        audio_ = std::make_unique<HeadlessAudioDevice>();
    else
        audio_ = std::make_unique<SdlAudioDevice>();
    haptics_ = std::make_unique<GamepadHaptics>(!o.headless);
    Haptics::Use(haptics_.get());
}

void Runtime::OpenEngine(const Options& o, const GameBuild* build) {
    // The A/B draw has a stream of its own, so it never shifts the game's dice.
    services_ = std::make_unique<LocalServices>(*save_, seed_ ^ 0x9E3779B97F4A7C15ull);
    if (o.abRanking) services_->SetOverride(keys::kRankingTest, *o.abRanking);
    services_->SetNoAds(o.noAds);
    AudioDevice* audio = audio_.get();
    services_->onSound = [audio](bool on) { audio->SetMuted(!on); };
    services_->onHaptics = [](bool on) { Haptics::current().SetEnabled(on); };
    services_->decorateSettings = [](GameObject& sheet) { AddSettingsOrnament(sheet); };
    PublisherServices::Use(services_.get());

    engine_ = std::make_unique<Engine>();
    engine_->advanceClocks = [this](float dt) { AdvanceClocks(dt); };
    if (build) {
        levelCount_ = int(build->levels.size());
        engine_->scenes().SetBuildList(build->entries);
    } else {
        GameBuild read = LoadGameBuild(assetsDir_, o.developer);
        levelCount_ = int(read.levels.size());
        engine_->scenes().SetBuildList(std::move(read.entries));
    }
}

Runtime::~Runtime() {
    if (!current_) EnterThread();  // a run that left its last thread ends on this one
    engine_.reset();
    PublisherServices::Use(nullptr);
    services_.reset();
    Haptics::Use(nullptr);
    haptics_.reset();
    if (leaveSoundCard_) ProcessEnd::LeaveOpen(std::move(audio_));
    audio_.reset();
    Prefs::Use(nullptr);
    store_.reset();
    save_.reset();
}

Scene& Runtime::scene() { return engine_->activeScene(); }

void Runtime::Boot() { engine_->scenes().OpenNow(0); }

void Runtime::AdvanceClocks(float dt) { audio_->Advance(dt); }

void Runtime::Step(const PointerSample& pointer, float frameSeconds) {
    engine_->sampleInput = [this, pointer, frameSeconds] {
        Input::Feed(pointer);
        if (onFrame) onFrame(pointer, frameSeconds);
        Ui::ProcessPointer(engine_->activeScene());
    };
    engine_->Frame(frameSeconds);
}

}  // namespace swish
