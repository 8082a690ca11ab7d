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
    // Throws whose outcome is known, and the baskets among them. A throw is
    // known once it scored, its ball was removed, or four seconds have passed
    // (longer than any flight into a hoop). A player's ball still open at the
    // end is left out; the bot's are followed until they are known (see
    // MatchLoop::SettleThrows).
    int playerThrows = 0, playerHits = 0;
    int botThrows = 0, botHits = 0;
};

// {"level":…,"winner":…,"playerScore":…,"botScore":…,"coins":…,"combos":…,"frames":…,"seconds":…}
std::string ToJsonLine(const MatchReport& r);
// One readable line for the terminal.
std::string Summary(int number, const MatchReport& r);

}  // namespace swish
