#pragma once
// `swishline balance`: how each level plays. N headless matches per level and
// player skill, each from a fresh save opened on that level (as --level does),
// with its own seed derived from the base seed, the level and the skill and
// the match's number; run in parallel on worker threads and gathered in a
// fixed order, so the table is the same for the same seed however many jobs
// ran it. Prints the table (see BalanceTable), writes --out FILE.csv / .svg /
// .md (a page keeps its text around the table),
// and shows a progress line on stderr while it runs.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/balance/balance_table.h"
#include "app/options.h"
#include "scenes/build_list.h"

namespace swish {

// The seed of one match of the table.
std::uint64_t BalanceMatchSeed(std::uint64_t baseSeed, int level, float skill, int match);

// The levels --levels chose (all when it was not given) in a build of `count`
// levels, or false with the line that says why they are not there.
bool ChosenLevels(const BalanceOptions& options, int count, int& first, int& last, std::string& error);

// Plays one balance match of `build` (read from base.assetsDir): a fresh save
// in memory that starts on `level`, so the boot opens it, the player model at
// `skill`; the bot's last throws are followed to their outcome. Throws
// std::runtime_error for a match that never ends.
MatchReport PlayBalanceMatch(const Options& base, const GameBuild& build, int level, float skill,
                             std::uint64_t seed);

// One level at one player skill, played `matches` times.
struct BalanceCellRequest {
    int level = 1;
    float skill = 0.8f;
    int matches = 1;
};

// Plays every request's matches on the worker threads (options.balanceOptions.jobs)
// and sums them into `cells`, one per request in request order. Match m of a
// request has the seed BalanceMatchSeed(base seed, level, skill, m), so a
// request plays the same matches whatever else is asked with it.
bool PlayBalanceCells(const Options& options, const std::vector<BalanceCellRequest>& requests,
                      std::vector<BalanceTable::Cell>& cells, std::string& error,
                      const std::function<void(int done, int total)>& progress = nullptr);

// Fills `table` for options.balanceOptions; false with `error` set when a
// level range is wrong, a worker failed or a match never ended. `progress`
// gets (done, total) after each match.
bool PlayBalance(const Options& options, BalanceTable& table, std::string& error,
                 const std::function<void(int done, int total)>& progress = nullptr);

// The command: exit 0, 2 for a level range the build does not have, 1 for a failure.
int RunBalance(const Options& options);

}  // namespace swish
