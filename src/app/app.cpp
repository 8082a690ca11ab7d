#include "app/app.h"

#include <iostream>
#include <memory>
#include <optional>
#include <stdexcept>

#include "app/autoplay/autoplay.h"
#include "app/balance/balance.h"
#include "app/balance/balance_fit.h"
#include "app/bench/frame_bench.h"
#include "app/options.h"
#include "app/replay/recording_writer.h"
#include "app/replay/replay.h"
#include "app/runtime.h"
#include "app/start_trace.h"
#include "app/stop_signals.h"
#include "app/window/play_in_window.h"
#include "app/window/windowed_loop.h"
#include "platform/audio/audio_device.h"
#include "platform/scene/engine.h"
#include "platform/store/save_database.h"
#include "platform/store/store.h"
#include "platform/text/quoted.h"
#include "scenes/art/background_painter.h"
#include "scenes/level_file.h"
#include "scenes/playground_scene.h"

namespace swish {

namespace {

// --save-dump: key<TAB>int|string<TAB>value, sorted by key, one line each (a key or a text
// with control characters in it shows them escaped, \n, \t, \x1b). Only reads: a damaged save is
// reported and left where it is, and a game playing on the save meanwhile is not disturbed.
int DumpSave(const Options& o) {
    const std::string path = o.savePath.empty() ? SaveDatabase::DefaultPath() : o.savePath;
    std::string error;
    std::unique_ptr<SaveDatabase> save = SaveDatabase::OpenReadOnly(path, error);
    if (!save) {
        std::cerr << "swishline: the save file " << OneLine(path, 200) << " cannot be read (" << error
                  << "); it is left as it is\n";
        return 1;
    }
    Store store(*save);
    for (const StoreEntry& e : store.Entries()) {
        if (e.isString)
            std::cout << OneLine(e.key) << "\tstring\t" << OneLine(e.stringValue) << "\n";
        else
            std::cout << OneLine(e.key) << "\tint\t" << e.intValue << "\n";
    }
    return 0;
}

// Plain headless run: the boot, then frames with the pointer at rest.
int RunHeadless(Runtime& runtime, const Options& o) {
    std::unique_ptr<FrameBench> bench;
    if (o.bench) bench = std::make_unique<FrameBench>(runtime.engine());
    runtime.Boot();
    const long long frames = o.frames >= 0 ? o.frames : 600;
    for (long long i = 0; i < frames; ++i) {
        if (StopSignals::Requested()) return StopSignals::ExitStatus();
        if (bench) bench->BeginFrame();
        runtime.Step(PointerSample{});
        if (bench) bench->EndFrame(Runtime::kHeadlessFrame);
    }
    if (bench) std::cout << bench->Report("headless");
    return 0;
}

int Run(const Options& o) {
    if (o.balance) return o.balanceOptions.fit ? RunBalanceFit(o) : RunBalance(o);
    if (!o.replay.empty()) return RunReplay(o);
    if (!o.autoplay && !o.headless && !o.playground) return PlayInWindow(o);

    // The playground in a window paints its pictures aside as a game in a window does.
    std::optional<BackgroundPainter> painter;
    if (!o.autoplay && !o.headless) PaintAside(painter, o);
    Runtime runtime(o);
    StartTrace::Mark("save, sound, level files and engine ready");
    std::unique_ptr<RecordingWriter> recording;
    if (!o.record.empty()) recording = StartRecording(o, runtime);
    int code = 0;
    if (o.autoplay) {
        code = RunAutoplay(runtime, o);
    } else if (o.headless) {
        code = RunHeadless(runtime, o);
    } else {
        // The playground is outside the build list, so it never enters the level sequence.
        runtime.engine().scenes().OpenNow("Playground", BuildPlaygroundScene);
        WindowedExtras extras;
        extras.onSample = runtime.onFrame;
        extras.onClosing = [&runtime] { runtime.audio().BeginClosing(); };  // the sound stops as the window closes
        std::unique_ptr<FrameBench> bench;
        if (o.bench) {
            bench = std::make_unique<FrameBench>(runtime.engine());
            extras.bench = bench.get();
        }
        code = RunWindowed(runtime.engine(), o, [&runtime](float dt) { runtime.AdvanceClocks(dt); }, extras);
        if (bench && code == 0) std::cout << bench->Report("window");
    }
    if (recording) {
        std::string error;
        if (!recording->Finish(error)) {
            std::cerr << "swishline: " << error << "\n";
            return code ? code : 1;
        }
    }
    return code;
}

}  // namespace

int RunApp(int argc, char** argv) {
    StartTrace::Mark("main");
    StopSignals::Install();
    ParseResult parsed = ParseOptions(argc, argv);
    if (parsed.exitCode) return *parsed.exitCode;
    const Options& o = parsed.options;
    if (o.saveDump) return DumpSave(o);

    try {
        const int code = Run(o);
        StartTrace::Mark("run over");
        return StopSignals::Requested() ? StopSignals::ExitStatus() : code;
    } catch (const SaveInUseError& e) {
        std::cerr << "swishline: " << e.what() << "\n";
        return 1;
    } catch (const LevelFileError& e) {
        std::cerr << e.what() << "\n";  // already "<file>: <field>: <what is wrong>"
        return 1;
    } catch (const std::exception& e) {
        std::cerr << "swishline: " << e.what() << "\n";
        return 1;
    }
}

}  // namespace swish
