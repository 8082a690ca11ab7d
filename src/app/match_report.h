#pragma once
// What one match came to: the report autoplay, replays and the balance table
// are made of.

#include <string>

namespace swish {

struct MatchReport {
    int level = 0;
    std::string winner;  // "player" or "bot"
    int playerScore = 0;
    int botScore = 0;
    int coins = 0;       // earned this match: "Money" − "OldMoney" before Next
    int combos = 0;
    long long frames = 0;
    double seconds = 0;
    // Throws whose outcome was known when the match ended (a basket, or two
    // seconds gone by); a ball still in the air at the end is left out.
    int playerThrows = 0;
    int botThrows = 0;
};

// {"level":…,"winner":…,"playerScore":…,"botScore":…,"coins":…,"combos":…,"frames":…,"seconds":…}
std::string ToJsonLine(const MatchReport& r);
// One readable line for the terminal.
std::string Summary(int number, const MatchReport& r);

}  // namespace swish
