#include "app/window/play_in_window.h"

#include <future>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "app/bench/frame_bench.h"
#include "app/replay/recording_writer.h"
#include "app/runtime.h"
#include "app/start_trace.h"
#include "app/window/window_frame.h"
#include "app/window/windowed_loop.h"
#include "platform/audio/audio_device.h"
#include "platform/ui/ui_draw_list.h"
#include "platform/ui/ui_system.h"
#include "scenes/art/art_library.h"
#include "scenes/art/background_painter.h"

namespace swish {

namespace {

// What the game's half of the start makes, for this thread to take over.
struct StartedGame {
    std::unique_ptr<FrameBench> bench;
    std::unique_ptr<RecordingWriter> recording;
    SettlingCount settled;
};

// Leaves the run's thread however the game's half of the start ends.
class LeaveOnExit {
public:
    explicit LeaveOnExit(Runtime& runtime) : runtime_(runtime) { runtime_.EnterThread(); }
    ~LeaveOnExit() { runtime_.LeaveThread(); }
    LeaveOnExit(const LeaveOnExit&) = delete;
    LeaveOnExit& operator=(const LeaveOnExit&) = delete;

private:
    Runtime& runtime_;
};

}  // namespace

void PaintAside(std::optional<BackgroundPainter>& painter, const Options& o) {
    const ArtLibrary& art = ArtLibrary::Get();
    if (o.screenshot.empty())
        painter.emplace(art.MatchPictures(), art.AllSounds());
    else
        painter.emplace(art.FirstFramePictures(), std::vector<AudioClipRef>{});
}

int PlayInWindow(const Options& o) {
    // What the window shows is painted aside while the game and the window start.
    std::optional<BackgroundPainter> painter;
    Runtime runtime(o, Runtime::DevicesOnly{});
    StartTrace::Mark("sound and gamepad ready");

    StartedGame started;
    auto startGame = [&] {
        PaintAside(painter, o);
        LeaveOnExit entered(runtime);
        runtime.OpenGame(o);
        StartTrace::Mark("save, level files and engine ready");
        if (!o.record.empty()) started.recording = StartRecording(o, runtime);
        runtime.Boot();
        if (o.bench) started.bench = std::make_unique<FrameBench>(runtime.engine());
        // A run asked for no frames at all runs none.
        if (o.frames != 0 || !o.screenshot.empty()) {
            started.settled = SettleUndrawn(runtime.engine(), runtime.onFrame);
            // The interface's lettering for the first picture, made here rather than on the window's thread.
            UiDrawList lettering;
            Ui::BuildDrawList(runtime.scene(), lettering);
        }
        StartTrace::Mark("level built and settled");
    };
    std::future<void> game;
    try {
        game = std::async(std::launch::async, startGame);
    } catch (const std::system_error&) {
        startGame();  // no thread to be had: the game first, then the window
    }

    GameWindow window;
    std::string error;
    const bool opened = OpenGameWindow(o, o.bench, /*shown=*/false, window, error);
    // The game's half done (what it threw is thrown here, and the window closes unseen).
    if (game.valid()) game.get();
    runtime.EnterThread();
    if (!opened) {
        std::cerr << "swishline: " << error << "\n";
        return 1;
    }

    WindowedExtras extras;
    extras.onSample = runtime.onFrame;
    extras.onClosing = [&runtime] { runtime.audio().BeginClosing(); };  // the sound stops with the last frame
    extras.bench = started.bench.get();
    extras.settled = started.settled;
    extras.leaveOpenToExit = true;  // when main ends the process after this run (ProcessEnd)
    const int code = RunInWindow(std::move(window), runtime.engine(), o,
                                 [&runtime](float dt) { runtime.AdvanceClocks(dt); }, extras);
    runtime.LeaveSoundCardToProcessEnd();  // it began closing with the last frame
    if (started.bench && code == 0) std::cout << started.bench->Report("window");
    if (started.recording) {
        if (std::string failed; !started.recording->Finish(failed)) {
            std::cerr << "swishline: " << failed << "\n";
            return code ? code : 1;
        }
    }
    return code;
}

}  // namespace swish
