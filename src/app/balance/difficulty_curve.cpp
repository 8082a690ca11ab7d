/*
 * Interpolates the target win rate linearly between two end levels, then shifts it for boss and
 * rest levels.
 */
#include "app/balance/difficulty_curve.h"

#include <algorithm>

namespace swish {

namespace {

constexpr int kFirstRace = 3, kLastLine = 40;
constexpr double kFirstRate = 0.95, kLastRate = 0.50;
constexpr double kBossDip = 0.05, kRestLift = 0.12;

}  // namespace

double DifficultyCurve::WinRate(int level) {
    // Level 15 lies 12/37 along, giving 0.804, which the rest lift raises to 0.924.
    const double along = std::clamp(double(level - kFirstRace) / double(kLastLine - kFirstRace), 0.0, 1.0);
    double rate = kFirstRate + (kLastRate - kFirstRate) * along;
    if (IsBossLevel(level)) rate -= kBossDip;
    if (IsRestLevel(level)) rate += kRestLift;
    return std::min(rate, kFirstRate);
}

}  // namespace swish
