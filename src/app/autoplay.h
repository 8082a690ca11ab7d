#pragma once
// The game plays itself, headless: the player model presses, slides and taps
// on the real interface, match after match, and each match ends in a report.

#include <iosfwd>
#include <string>
#include <vector>

#include "app/options.h"

namespace swish {

class Runtime;

struct MatchReport {
    int level = 0;
    std::string winner;  // "player" or "bot"
    int playerScore = 0;
    int botScore = 0;
    int coins = 0;       // earned this match: "Money" − "OldMoney" before Next
    int combos = 0;
    long long frames = 0;
    double seconds = 0;
    int playerThrows = 0;
    int botThrows = 0;
};

// {"level":…,"winner":…,"playerScore":…,"botScore":…,"coins":…,"combos":…,"frames":…,"seconds":…}
std::string ToJsonLine(const MatchReport& r);
// One readable line for the terminal.
std::string Summary(int number, const MatchReport& r);

// Plays `options.matches` matches (one without --matches). Returns the exit
// code: 0, 2 for a level that does not exist, 1 when a match never ends.
int RunAutoplay(Runtime& runtime, const Options& options, std::vector<MatchReport>* reports = nullptr);

}  // namespace swish
