/*
 * Writes a match report as text, either as one JSON object per line for programs or as a sentence
 * for people.
 */
#include "app/match_report.h"

#include <cstdio>
#include <sstream>

namespace swish {

std::string ToJsonLine(const MatchReport& r) {
    char seconds[32];
    // Formatted apart from the stream, whose default six significant digits would turn 1234.567
    // into 1234.57.
    std::snprintf(seconds, sizeof seconds, "%.3f", r.seconds);
    std::ostringstream s;
    // The winner goes in unescaped, so it must hold no quote or backslash; "player" and "bot" do
    // not.
    s << "{\"level\":" << r.level << ",\"winner\":\"" << r.winner << "\",\"playerScore\":" << r.playerScore
      << ",\"botScore\":" << r.botScore << ",\"coins\":" << r.coins << ",\"combos\":" << r.combos
      << ",\"frames\":" << r.frames << ",\"seconds\":" << seconds << "}";
    return s.str();
}

std::string Summary(int number, const MatchReport& r) {
    char line[200];
    std::snprintf(line, sizeof line, "match %d: level %d, %s wins %d-%d, %d coins, %d combos, %lld frames (%.1f s)",
                  number, r.level, r.winner.c_str(), r.playerScore, r.botScore, r.coins, r.combos, r.frames, r.seconds);
    return line;
}

}  // namespace swish
