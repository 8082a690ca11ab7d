#pragma once
// The difficulty curve: how often a good player (the player model at skill
// 0.8) should win each race, level by level. `balance --fit` tunes every bot
// onto it and the balance chart draws it.
//
// The line falls evenly from 95 % on level 3 (the first race) to 50 % on level
// 40. Every tenth level is a boss race, 5 points below the line; the race half
// way between two bosses (15, 25, 35) is a rest, 12 points above it. Levels
// past 40 stay at the end of the line. Levels without the bot cannot be lost
// and have no target.

namespace swish {

struct DifficultyCurve {
    static constexpr float kSkill = 0.8f;          // the player the curve is about
    static constexpr double kTolerance = 0.07;     // how far a measured win rate may stray from it

    static bool IsBossLevel(int level) { return level >= 10 && level % 10 == 0; }
    static bool IsRestLevel(int level) { return level >= 15 && level % 10 == 5; }

    // The win rate a good player should have on race `level` (build index, 1 up).
    static double WinRate(int level);
};

}  // namespace swish
