#include "app/app.h"

#include <cstdlib>
#include <iostream>
#include <random>
#include <stdexcept>

#include "app/build_info.h"
#include "app/options.h"
#include "platform/input/input.h"
#include "platform/math/random.h"
#include "platform/scene/engine.h"
#include "platform/store/prefs.h"
#include "platform/store/save_database.h"
#include "platform/store/store.h"
#include "scenes/build_list.h"

namespace swish {

namespace {

constexpr float kHeadlessFrame = 1.0f / 60.0f;

std::string AssetsDir(const Options& o) {
    if (!o.assetsDir.empty()) return o.assetsDir;
    if (const char* env = std::getenv("SWISH_ASSETS"); env && *env) return env;
    return SWISH_DEFAULT_ASSETS;
}

// --save-dump: key<TAB>int|string<TAB>value, sorted by key.
int DumpSave(Store& store) {
    for (const StoreEntry& e : store.Entries()) {
        if (e.isString)
            std::cout << e.key << "\tstring\t" << e.stringValue << "\n";
        else
            std::cout << e.key << "\tint\t" << e.intValue << "\n";
    }
    return 0;
}

int RunHeadless(Engine& engine, const Options& o) {
    const long long frames = o.frames >= 0 ? o.frames : 600;
    for (long long i = 0; i < frames; ++i) engine.Frame(kHeadlessFrame);
    return 0;
}

}  // namespace

int RunApp(int argc, char** argv) {
    ParseResult parsed = ParseOptions(argc, argv);
    if (parsed.exitCode) return *parsed.exitCode;
    const Options& o = parsed.options;

    const std::string savePath = o.savePath.empty() ? SaveDatabase::DefaultPath() : o.savePath;
    std::unique_ptr<SaveDatabase> save = SaveDatabase::Open(savePath, std::cerr);
    Store store(*save);
    if (o.saveDump) return DumpSave(store);
    Prefs::Use(&store);

    try {
        Random::InitState(o.seed.value_or(std::random_device{}()));
        Engine engine;
        Input::Reset();
        Screen::SetSize(o.windowWidth, o.windowHeight);
        GameBuild build = LoadGameBuild(AssetsDir(o), o.developer);
        engine.scenes().SetBuildList(std::move(build.entries));
        engine.scenes().OpenNow(0);
        int code = RunHeadless(engine, o);
        Prefs::Use(nullptr);
        return code;
    } catch (const LevelFileError& e) {
        std::cerr << e.what() << "\n";  // already "<file>: <field>: <what is wrong>"
        Prefs::Use(nullptr);
        return 1;
    } catch (const std::exception& e) {
        std::cerr << "swishline: " << e.what() << "\n";
        Prefs::Use(nullptr);
        return 1;
    }
}

}  // namespace swish
