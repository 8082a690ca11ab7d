#include "app/app.h"

#include <iostream>
#include <stdexcept>

#include "app/autoplay.h"
#include "app/options.h"
#include "app/runtime.h"
#include "app/windowed_loop.h"
#include "platform/scene/engine.h"
#include "platform/store/save_database.h"
#include "platform/store/store.h"
#include "scenes/level_file.h"

namespace swish {

namespace {

// --save-dump: key<TAB>int|string<TAB>value, sorted by key.
int DumpSave(const Options& o) {
    const std::string path = o.savePath.empty() ? SaveDatabase::DefaultPath() : o.savePath;
    std::unique_ptr<SaveDatabase> save = SaveDatabase::Open(path, std::cerr);
    Store store(*save);
    for (const StoreEntry& e : store.Entries()) {
        if (e.isString)
            std::cout << e.key << "\tstring\t" << e.stringValue << "\n";
        else
            std::cout << e.key << "\tint\t" << e.intValue << "\n";
    }
    return 0;
}

// Plain headless run: the boot, then frames with the pointer at rest.
int RunHeadless(Runtime& runtime, const Options& o) {
    runtime.Boot();
    const long long frames = o.frames >= 0 ? o.frames : 600;
    for (long long i = 0; i < frames; ++i) runtime.Step(PointerSample{});
    return 0;
}

}  // namespace

int RunApp(int argc, char** argv) {
    ParseResult parsed = ParseOptions(argc, argv);
    if (parsed.exitCode) return *parsed.exitCode;
    const Options& o = parsed.options;
    if (o.saveDump) return DumpSave(o);

    try {
        Runtime runtime(o);
        if (o.autoplay) return RunAutoplay(runtime, o);
        if (o.headless) return RunHeadless(runtime, o);
        runtime.Boot();
        return RunWindowed(runtime.engine(), o, [&runtime](float dt) { runtime.AdvanceClocks(dt); });
    } catch (const LevelFileError& e) {
        std::cerr << e.what() << "\n";  // already "<file>: <field>: <what is wrong>"
        return 1;
    } catch (const std::exception& e) {
        std::cerr << "swishline: " << e.what() << "\n";
        return 1;
    }
}

}  // namespace swish
