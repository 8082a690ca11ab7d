/*
 * Plays a recording back without a window and reports its matches. RunReplay reads the whole file,
 * builds a runtime from the recorded options and store, and refuses to go on if the level files
 * differ. A MatchLoop then pulls one recorded frame at a time through a callback, entering,
 * playing, reporting and moving on until a step ends in anything but Done.
 */
#include "app/replay/replay.h"

#include <fstream>
#include <iostream>
#include <memory>

#include "app/bench/frame_bench.h"
#include "app/match_loop.h"
#include "app/replay/recording.h"
#include "app/runtime.h"
#include "app/stop_signals.h"
#include "platform/text/quoted.h"
#include "platform/scene/scene.h"

namespace swish {

namespace {

// The options the recorded run had; with no save named, the run's save lives in memory.
Options OptionsOf(const Recording& rec, const Options& given) {
    // Only the asset folder comes from the replay's own command line; whatever else is set here
    // must match the recorded run, or the matches would drift apart.
    Options o;
    o.headless = true;
    o.assetsDir = given.assetsDir;
    o.seed = rec.seed;
    o.windowWidth = rec.windowWidth;
    o.windowHeight = rec.windowHeight;
    o.level = rec.level;
    o.developer = rec.developer;
    o.noAds = rec.noAds;
    o.abRanking = rec.abRanking;
    return o;
}

}  // namespace

int RunReplay(const Options& given, std::vector<MatchReport>* reports) {
    Recording rec;
    try {
        rec = ReadRecording(given.replay);
    } catch (const RecordingError& e) {
        std::cerr << e.what() << "\n";  // already "<file>:<line>: <what is wrong>"
        return 1;
    }
    // The runtime loads (and checks) the level files first, so that a broken one is named as such.
    const Options o = OptionsOf(rec, given);
    Runtime runtime(o, &rec.store);
    const std::string assetsDir = AssetsDirOf(given);
    if (AssetsFingerprint(assetsDir) != rec.assets) {
        std::cerr << OneLine(given.replay, 200) << ":" << rec.assetsLine
                  << ": recorded with other level files than those in " << OneLine(assetsDir, 200) << "\n";
        return 1;
    }
    std::ofstream reportFile;
    if (!OpenReportFile(given.report, reportFile)) return 1;

    // The parser accepts levels up to 9999 without knowing this build's count. With 20 levels, 20
    // passes and 21 is refused, while -1 skips the check.
    if (o.level >= 0 && o.level > runtime.levelCount()) {
        std::cerr << OneLine(given.replay, 200) << ": level " << o.level << " is not in this build\n";
        return 1;
    }
    size_t next = 0;
    MatchLoop loop(runtime, [&](FrameInput& in) {
        // Returning false tells the loop that the input is used up; next lives outside the
        // callback, so the position carries over from match to match.
        if (next == rec.frames.size()) return false;
        const RecordedFrame& f = rec.frames[next++];
        Screen::SetSize(f.screenWidth, f.screenHeight);
        in.pointer = f.pointer;
        in.frameSeconds = f.frameSeconds;
        return true;
    }, o.level);
    loop.SetFrameLimits(false);  // a person may take their time; the file ends anyway
    std::unique_ptr<FrameBench> bench;
    if (given.bench) {
        bench = std::make_unique<FrameBench>(runtime.engine());
        loop.SetBench(bench.get());
    }
    runtime.Boot();

    for (int match = 1;; ++match) {
        if (loop.EnterLevel() != MatchLoop::Outcome::Done) break;
        const int level = runtime.scene().buildIndex();
        MatchReport r;
        long long played = 0;
        const MatchLoop::Outcome outcome = loop.PlayMatch(r, &played);
        if (outcome == MatchLoop::Outcome::Stopped) break;
        if (outcome != MatchLoop::Outcome::Done) {
            // With no frame played, the recording ended between matches and nothing was lost, so
            // no message is due.
            if (played > 0)
                std::cerr << "swishline: " << given.replay << ": the recording ends during match " << match
                          << " (level " << level << ", " << played << " frames in); it is not reported\n";
            break;
        }
        ReportMatch(match, r, reportFile, reports);
        if (loop.MoveOn() != MatchLoop::Outcome::Done) break;
    }
    // A requested stop sets the exit status and leaves out the bench report.
    if (StopSignals::Requested()) return StopSignals::ExitStatus();
    if (bench) std::cout << bench->Report("replay");
    return 0;
}

}  // namespace swish
