#pragma once
// `swishline balance --fit`: puts every race on the difficulty curve.
//
// For each chosen level with the bot, the fit plays rounds of headless
// matches at the curve's skill (0.8) and as many at skill 1, and after each
// round moves the bot's pace (seconds per basket: its rebuild time over the
// share of sure baskets in its hoop aim points) towards the curve's win rate,
// by the secant through the two closest measurements on either side of it
// once it has them. A pace is made of the level's own mix of aim points and
// the rebuild time that gives it; only when that rebuild time leaves its
// range does the mix change, one sure basket traded for a sure miss (or back)
// at a time. A perfect player must win every race, so a round in which skill
// 1 lost raises that level's shortest rebuild time and it tries the same pace
// with a slower, surer bot. A level is done when its measured win rate lies
// within the tolerance of the curve and skill 1 won all its matches.
//
// The tuned rebuild times and aim points are written back into the level
// files (nothing else in them changes). Every match's seed comes from the
// base seed as in the balance table, so the same seed fits the same values.

#include <string>
#include <vector>

#include "app/options.h"
#include "platform/math/vector3.h"

namespace swish {

// What the fit does with an aim point: a sure basket, a sure miss, or a point
// of the designer's own that it leaves alone.
enum class AimKind { Sure, Miss, Other };
AimKind KindOfAimPoint(Vector3 offset);

struct FitResult {
    int level = 0;
    std::string name;
    double target = 0;     // the curve's win rate (or --target)
    double winRate = 0;    // measured at the curve's skill in the last round played
    int perfectLosses = 0; // matches skill 1 lost in that round
    bool onCurve = false;
    float timeToRebuild = 0;
    int sure = 0, points = 0;  // sure baskets among the hoop aim points
    int rounds = 0;
};

// Fits the levels of options.balanceOptions (their bot levels) and writes the
// tuned values into the level files. False with `error` set when a level
// range is wrong or a match failed; levels that did not reach the curve in
// the rounds allowed are written with their best values and reported with
// onCurve false.
bool FitBalance(const Options& options, std::vector<FitResult>& results, std::string& error);

// The command: prints the fitted table; exit 0 when every level is on the
// curve, 1 when one is not or something failed, 2 for a level range the build
// does not have.
int RunBalanceFit(const Options& options);

}  // namespace swish
