#pragma once
// The balance report's table: per level and player skill, how the matches went,
// and the three ways it is shown (text for the terminal, CSV, an SVG chart).

#include <string>
#include <vector>

#include "app/match_report.h"

namespace swish {

struct BalanceTable {
    struct Level {
        int index = 0;         // build index
        std::string name;
        std::string controls;  // "Tap", "Slide" or "Both"
        bool hasBot = false;
    };
    // One level at one skill, summed over its matches.
    struct Cell {
        int matches = 0;
        int playerWins = 0;
        double seconds = 0;
        long long playerBaskets = 0, botBaskets = 0;
        long long playerThrows = 0, playerHits = 0;
        long long botThrows = 0, botHits = 0;

        void Add(const MatchReport& r);
        double winRate() const { return matches ? double(playerWins) / matches : 0.0; }
        double meanSeconds() const { return matches ? seconds / matches : 0.0; }
        double meanPlayerBaskets() const { return matches ? double(playerBaskets) / matches : 0.0; }
        double meanBotBaskets() const { return matches ? double(botBaskets) / matches : 0.0; }
        double playerHitRate() const { return playerThrows ? double(playerHits) / double(playerThrows) : 0.0; }
        double botHitRate() const { return botThrows ? double(botHits) / double(botThrows) : 0.0; }
    };

    // The difficulty curve: what a good player's win rate should be per level
    // (negative for a level without the bot), at `curveSkill`, give or take
    // `curveTolerance`. Empty: no curve is shown.
    std::vector<double> curve;
    float curveSkill = 0.8f;
    double curveTolerance = 0.07;

    unsigned long long seed = 1;
    int matchesPerCell = 0;
    std::vector<Level> levels;
    std::vector<float> skills;
    std::vector<Cell> cells;  // levels × skills, level by level

    Cell& at(size_t level, size_t skill) { return cells[level * skills.size() + skill]; }
    const Cell& at(size_t level, size_t skill) const { return cells[level * skills.size() + skill]; }

    // A block per level: one row per skill with win rate, mean match time,
    // mean baskets per side and both hit rates.
    std::string Text() const;
    // The same, one row per level and skill, with a header row.
    std::string Csv() const;
    // Win rate per level, one line per skill, and the curve with its
    // tolerance, as a picture for a browser.
    std::string Svg() const;
    // Markdown for the levels page: a good player's win rate beside the curve
    // per level, then the whole table.
    std::string Markdown() const;

    // The curve's win rate for level row `l`, or a negative number.
    double curveAt(size_t l) const { return l < curve.size() ? curve[l] : -1.0; }
    // The column of the curve's skill, or skills.size() when it was not played.
    size_t curveSkillColumn() const;
};

}  // namespace swish
