#pragma once
// The game plays itself, headless: the player model presses, slides and taps
// on the real interface, match after match, and each match ends in a report.

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include "app/match_loop.h"
#include "app/match_report.h"
#include "app/options.h"

namespace swish {

class AutoplayPlayer;
class Runtime;

// The player model's own seed, derived from the game's.
std::uint64_t PlayerSeed(std::uint64_t gameSeed);
// The model as a match loop's pointer source: it looks at the screen after
// each frame and decides the next frame's pointer (at rest in the very first).
MatchLoop::Source PlayerModelSource(AutoplayPlayer& player, Runtime& runtime);
// Opens --report FILE for writing (nothing to do without one); false, with the
// message on stderr, when it cannot be written.
bool OpenReportFile(const std::string& path, std::ofstream& file);
// The summary line on stdout, the JSON line in the report file when open, and
// the report in `reports` when given.
void ReportMatch(int number, const MatchReport& r, std::ofstream& reportFile, std::vector<MatchReport>* reports);

// Plays `options.matches` matches (one without --matches). Returns the exit
// code: 0, 2 for a level that does not exist, 1 when a match never ends.
// With options.bench, the frame-time statistics follow the reports.
int RunAutoplay(Runtime& runtime, const Options& options, std::vector<MatchReport>* reports = nullptr);

}  // namespace swish
