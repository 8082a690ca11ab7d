#include "app/runtime.h"

#include <cstdlib>
#include <iostream>
#include <random>

#include "app/build_info.h"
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
#include "scenes/build_list.h"
#include "scenes/settings_ornament.h"

namespace swish {

std::string AssetsDirOf(const Options& o) {
    if (!o.assetsDir.empty()) return o.assetsDir;
    if (const char* env = std::getenv("SWISH_ASSETS"); env && *env) return env;
    return SWISH_DEFAULT_ASSETS;
}

Runtime::Runtime(const Options& o, const std::vector<StoreEntry>* startStore) : assetsDir_(AssetsDirOf(o)) {
    const std::string savePath = o.savePath.empty() ? SaveDatabase::DefaultPath() : o.savePath;
    save_ = SaveDatabase::Open(savePath, std::cerr);
    store_ = std::make_unique<Store>(*save_);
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

    seed_ = o.seed.value_or(std::random_device{}());
    const std::uint64_t seed = seed_;
    Random::InitState(seed);
    Input::Reset();
    Screen::SetSize(o.windowWidth, o.windowHeight);

    // Without a display the window will refuse to open with one clear line;
    // don't let the sound system speak first.
    auto set = [](const char* name) { const char* v = std::getenv(name); return v && *v; };
    const bool display = set("DISPLAY") || set("WAYLAND_DISPLAY");
    if (o.headless || !display)
        audio_ = std::make_unique<HeadlessAudioDevice>();
    else
        audio_ = std::make_unique<SdlAudioDevice>();
    haptics_ = std::make_unique<GamepadHaptics>();
    Haptics::Use(haptics_.get());

    // The A/B draw has a stream of its own, so it never shifts the game's dice.
    services_ = std::make_unique<LocalServices>(*save_, seed ^ 0x9E3779B97F4A7C15ull);
    if (o.abRanking) services_->SetOverride("Ranking", *o.abRanking);
    services_->SetNoAds(o.noAds);
    AudioDevice* audio = audio_.get();
    services_->onSound = [audio](bool on) { audio->SetMuted(!on); };
    services_->onHaptics = [](bool on) { Haptics::current().SetEnabled(on); };
    services_->decorateSettings = [](GameObject& sheet) { AddSettingsOrnament(sheet); };
    PublisherServices::Use(services_.get());

    engine_ = std::make_unique<Engine>();
    engine_->advanceClocks = [this](float dt) { AdvanceClocks(dt); };
    GameBuild build = LoadGameBuild(assetsDir_, o.developer);
    levelCount_ = int(build.levels.size());
    engine_->scenes().SetBuildList(std::move(build.entries));
}

Runtime::~Runtime() {
    engine_.reset();
    PublisherServices::Use(nullptr);
    services_.reset();
    Haptics::Use(nullptr);
    haptics_.reset();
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
