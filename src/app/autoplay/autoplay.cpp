/*
 * Runs the self-playing game on top of MatchLoop, which does the frame stepping and says how each
 * phase ended. RunAutoplay supplies the player model as the loop's pointer source, then takes each
 * match through EnterLevel, PlayMatch and MoveOn in that order, reporting between the last two. A
 * phase that is stopped returns the signal's exit status, and one that otherwise fails returns 1
 * with a message.
 */
#include "app/autoplay/autoplay.h"

#include <fstream>
#include <iostream>
#include <memory>

#include "app/autoplay/autoplay_player.h"
#include "app/bench/frame_bench.h"
#include "app/match_loop.h"
#include "app/runtime.h"
#include "app/stop_signals.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene.h"
#include "platform/text/quoted.h"

namespace swish {

// The multiplier is odd and the arithmetic wraps at 64 bits, so different game seeds give
// different player seeds; seed 0 gives 1442695040888963407.
std::uint64_t PlayerSeed(std::uint64_t gameSeed) { return gameSeed * 6364136223846793005ull + 1442695040888963407ull; }

// The source holds references, so the player and the runtime must outlive the loop using it. It
// returns true each time: the model itself has no last frame.
MatchLoop::Source PlayerModelSource(AutoplayPlayer& player, Runtime& runtime) {
    return [&player, &runtime, first = true](FrameInput& next) mutable {
        next.pointer = first ? PointerSample{} : player.NextSample(runtime.scene());
        first = false;
        return true;
    };
}

bool OpenReportFile(const std::string& path, std::ofstream& file) {
    // The stream stays closed here, which is how ReportMatch knows that no file was asked for.
    if (path.empty()) return true;
    file.open(path, std::ios::trunc);
    if (file) return true;
    std::cerr << "swishline: " << OneLine(path, 200) << ": cannot be written\n";
    return false;
}

void ReportMatch(int number, const MatchReport& r, std::ofstream& reportFile, std::vector<MatchReport>* reports) {
    std::cout << Summary(number, r) << "\n";
    // Tests is_open because a stream that was never opened still counts as good.
    if (reportFile.is_open()) reportFile << ToJsonLine(r) << "\n" << std::flush;
    if (reports) reports->push_back(r);
}

int RunAutoplay(Runtime& runtime, const Options& o, std::vector<MatchReport>* reports) {
    if (o.level >= 0 && (o.level < 1 || o.level > runtime.levelCount())) {
        std::cerr << "swishline: --level " << o.level << ": no such level (there are " << runtime.levelCount()
                  << ")\n";
        return 2;
    }
    std::ofstream reportFile;
    if (!OpenReportFile(o.report, reportFile)) return 1;

    AutoplayPlayer player(o.skill, PlayerSeed(runtime.seed()));
    MatchLoop loop(runtime, PlayerModelSource(player, runtime), o.level);
    std::unique_ptr<FrameBench> bench;
    if (o.bench) {
        bench = std::make_unique<FrameBench>(runtime.engine());
        loop.SetBench(bench.get());
    }
    runtime.Boot();

    // A stop signal ends the run where it is: the save keeps what it has committed, and a
    // match cut off in the middle is not reported.
    using Outcome = MatchLoop::Outcome;
    for (int match = 1; match <= o.matches; ++match) {
        Outcome outcome = loop.EnterLevel();
        if (outcome == Outcome::Stopped) return StopSignals::ExitStatus();
        if (outcome != Outcome::Done) {
            std::cerr << "swishline: autoplay: no level opened\n";
            return 1;
        }
        // Read before the match so that the failure message can name the level.
        const int level = runtime.scene().buildIndex();
        MatchReport r;
        outcome = loop.PlayMatch(r);
        if (outcome == Outcome::Stopped) return StopSignals::ExitStatus();
        if (outcome != Outcome::Done) {
            std::cerr << "swishline: autoplay: match " << match << " on level " << level << " did not end\n";
            return 1;
        }
        ReportMatch(match, r, reportFile, reports);
        // The match is already reported by now, so a failure to move on does not lose its result.
        outcome = loop.MoveOn();
        if (outcome == Outcome::Stopped) return StopSignals::ExitStatus();
        if (outcome != Outcome::Done) {
            std::cerr << "swishline: autoplay: the results of match " << match << " never moved on\n";
            return 1;
        }
    }
    if (bench) std::cout << bench->Report("autoplay");
    return 0;
}

}  // namespace swish
