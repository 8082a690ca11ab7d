// tests/progress/game_launch.h: one launch of the game on a real save file:
// the store, the local publisher services and an engine whose build list holds
// the real boot scene and nine stand-in levels (each one object, "Level k").
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include "platform/scene/engine.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "platform/services/local_services.h"
#include "platform/store/prefs.h"
#include "platform/store/save_folder.h"
#include "platform/store/store.h"
#include "scenes/boot_scene.h"

namespace swish::testing {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kLevels = 9;

// Every stored entry except the services' own, as "key=value" ("key='text'" for strings).
inline std::map<std::string, std::string> Progress(const Store& store) {
    std::map<std::string, std::string> out;
    for (const StoreEntry& e : store.Entries()) {
        if (e.key.rfind("kesto.", 0) == 0) continue;
        out[e.key] = e.isString ? "'" + e.stringValue + "'" : std::to_string(e.intValue);
    }
    return out;
}

class GameLaunch : public ::testing::Test {
protected:
    void TearDown() override { Quit(); }

    // Opens the save, installs the services (with `ranking` forcing the A/B
    // answer when given) and opens the boot scene; no frame has run yet.
    void Launch(bool developer, std::optional<bool> ranking = std::nullopt, bool withServices = true) {
        OpenSave();
        if (withServices) {
            services = std::make_unique<LocalServices>(*save, 11);
            if (ranking) services->SetOverride("Ranking", *ranking);
            PublisherServices::Use(services.get());
        }
        OpenEngine(developer);
        engine->scenes().OpenNow(0);
    }
    // The same without services, for the parts that do not need them.
    void OpenScene(const std::function<void(Scene&)>& build) {
        OpenSave();
        OpenEngine(false);
        engine->scenes().OpenNow("tool", build);
    }
    void Quit() {
        engine.reset();
        PublisherServices::Use(nullptr);
        services.reset();
        Prefs::Use(nullptr);
        store.reset();
        save.reset();
    }
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) engine->Frame(kFrame);
    }

    int scene() { return engine->activeScene().buildIndex(); }

    SaveFolder folder;
    std::ostringstream messages;
    std::unique_ptr<SaveDatabase> save;
    std::unique_ptr<Store> store;
    std::unique_ptr<LocalServices> services;
    std::unique_ptr<Engine> engine;

    // For tests that write the save before the launch.
    Store& PrepareSave() {
        OpenSave();
        return *store;
    }

private:
    void OpenSave() {
        if (save) return;  // a test may fill the save before launching
        save = SaveDatabase::Open(folder.File("save.db"), messages);
        store = std::make_unique<Store>(*save);
        Prefs::Use(store.get());
    }
    void OpenEngine(bool developer) {
        engine = std::make_unique<Engine>();
        std::vector<SceneEntry> list{{"Boot", [developer](Scene& s) { BuildBootScene(s, developer); }}};
        for (int k = 1; k <= kLevels; ++k)
            list.push_back({"Level " + std::to_string(k),
                            [k](Scene&) { GameObject::Create("Level " + std::to_string(k)); }});
        engine->scenes().SetBuildList(std::move(list));
    }
};

}  // namespace swish::testing
