#include "app/balance/balance.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>
#include <stdexcept>
#include <sstream>
#include <thread>

#include "app/autoplay/autoplay.h"
#include "app/autoplay/autoplay_player.h"
#include "app/balance/difficulty_curve.h"
#include "app/match_loop.h"
#include "app/runtime.h"
#include "app/stop_signals.h"
#include "app/balance/worker_pool.h"
#include "platform/store/store.h"
#include "platform/text/quoted.h"
#include "progress/keys.h"
#include "scenes/art/art_library.h"
#include "scenes/build_list.h"

namespace swish {

namespace {

// SplitMix64's finaliser: spreads every input bit over the whole word.
std::uint64_t Mix64(std::uint64_t z) {
    z += 0x9E3779B97F4A7C15ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

const char* ControlsName(Controls c) {
    switch (c) {
        case Controls::Tap: return "Tap";
        case Controls::Slide: return "Slide";
        case Controls::Both: return "Both";
    }
    return "?";
}

// Shows "balance: 1200/1800 matches (66 %), 4.1 s" on stderr: in place on a
// terminal, else a line at every tenth.
class ProgressLine {
public:
    ProgressLine() : terminal_(isatty(STDERR_FILENO) == 1), start_(std::chrono::steady_clock::now()) {}
    void Show(int done, int total) {
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
        const int tenth = total ? done * 10 / total : 10;
        if (terminal_) {
            if (done != total && seconds - shownAt_ < 0.1) return;
            shownAt_ = seconds;
        } else if (tenth == lastTenth_) {
            return;
        }
        lastTenth_ = tenth;
        std::fprintf(stderr, "%sbalance: %d/%d matches (%d %%), %.1f s%s", terminal_ ? "\r" : "", done, total,
                     total ? done * 100 / total : 100, seconds, terminal_ && done != total ? "" : "\n");
        std::fflush(stderr);
    }

private:
    bool terminal_;
    std::chrono::steady_clock::time_point start_;
    double shownAt_ = -1;
    int lastTenth_ = -1;
};

bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// A page that holds the balance table between these two lines keeps the
// rest of its text; any other page becomes the table alone.
constexpr const char* kTableBegins = "<!-- balance table: swishline balance --out writes from here -->";
constexpr const char* kTableEnds = "<!-- end of the balance table -->";

std::string IntoMarkdownPage(const std::string& file, const std::string& table) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream page;
    page << in.rdbuf();
    const std::string text = page.str();
    const size_t begin = text.find(kTableBegins), end = text.find(kTableEnds);
    if (begin == std::string::npos || end == std::string::npos || end < begin)
        return std::string(kTableBegins) + "\n\n" + table + "\n" + kTableEnds + "\n";
    const size_t from = begin + std::string(kTableBegins).size();
    return text.substr(0, from) + "\n\n" + table + "\n" + text.substr(end);
}

int CoreCount() {
    const long online = sysconf(_SC_NPROCESSORS_ONLN);
    return online > 0 ? int(online) : int(std::max(1u, std::thread::hardware_concurrency()));
}

}  // namespace

std::uint64_t BalanceMatchSeed(std::uint64_t baseSeed, int level, float skill, int match) {
    const std::uint64_t skillMilli = std::uint64_t(std::lround(double(skill) * 1000.0));
    std::uint64_t h = Mix64(baseSeed);
    h = Mix64(h ^ std::uint64_t(level));
    h = Mix64(h ^ skillMilli);
    return Mix64(h ^ std::uint64_t(match));
}

MatchReport PlayBalanceMatch(const Options& base, const GameBuild& build, int level, float skill,
                             std::uint64_t seed) {
    // No save path: a headless autoplay plays on a fresh save in memory, which
    // nothing outlives the match to read.
    Options o;
    o.headless = true;
    o.autoplay = true;
    o.assetsDir = base.assetsDir;
    o.seed = seed;
    o.skill = skill;
    o.level = level;
    o.noAds = true;
    // The save starts on the level to play, so the boot opens that one
    // straight away instead of the first level, built only to be replaced.
    const std::vector<StoreEntry> startOn{{std::string(keys::Level), false, level, ""}};
    Runtime runtime(o, &startOn, &build);
    AutoplayPlayer player(skill, PlayerSeed(seed));
    MatchLoop loop(runtime, PlayerModelSource(player, runtime), level);
    runtime.Boot();
    MatchReport r;
    if (loop.EnterLevel() != MatchLoop::Outcome::Done || loop.PlayMatch(r) != MatchLoop::Outcome::Done ||
        loop.SettleThrows(r) != MatchLoop::Outcome::Done)
        throw std::runtime_error("level " + std::to_string(level) + " at skill " + std::to_string(skill) +
                                 " with seed " + std::to_string(seed) + " did not end");
    return r;
}

namespace {

// PlayBalanceCells over a build already read.
bool PlayCellsOf(const Options& o, const GameBuild& build, const std::vector<BalanceCellRequest>& requests,
                 std::vector<BalanceTable::Cell>& cells, std::string& error,
                 const std::function<void(int, int)>& progress) {
    // Task t belongs to the request whose running total of matches first exceeds t.
    std::vector<int> firstTask;
    int total = 0;
    for (const BalanceCellRequest& r : requests) {
        firstTask.push_back(total);
        total += r.matches;
    }
    cells.assign(requests.size(), BalanceTable::Cell{});
    if (total == 0) return true;
    const std::uint64_t seed = o.seed.value_or(1);
    const int jobs = std::min(o.balanceOptions.jobs > 0 ? o.balanceOptions.jobs : CoreCount(), total);
    auto requestOf = [&](int t) {
        return size_t(std::upper_bound(firstTask.begin(), firstTask.end(), t) - firstTask.begin() - 1);
    };
    // Each match is a game of its own on the worker that plays it (its Runtime
    // brings its own engine context) and leaves its report under its number.
    std::vector<MatchReport> reports(static_cast<size_t>(total));
    auto task = [&](int, int t) {
        const size_t k = requestOf(t);
        const BalanceCellRequest& r = requests[k];
        const int match = t - firstTask[k];
        reports[size_t(t)] = PlayBalanceMatch(o, build, r.level, r.skill, BalanceMatchSeed(seed, r.level, r.skill, match));
    };
    // The pictures, meshes and sounds made in code are the same in every match:
    // made once here, before the workers start, every worker shares them.
    ArtLibrary::Get();
    if (!WorkerPool::Run(total, jobs, task, error, [&](int done) {
            if (progress) progress(done, total);
        }))
        return false;
    for (int t = 0; t < total; ++t) cells[requestOf(t)].Add(reports[size_t(t)]);
    return true;
}

}  // namespace

bool PlayBalanceCells(const Options& o, const std::vector<BalanceCellRequest>& requests,
                      std::vector<BalanceTable::Cell>& cells, std::string& error,
                      const std::function<void(int, int)>& progress) {
    // The level files are read once; every match plays its own copy of the build list.
    return PlayCellsOf(o, LoadGameBuild(AssetsDirOf(o), false), requests, cells, error, progress);
}

bool ChosenLevels(const BalanceOptions& b, int count, int& first, int& last, std::string& error) {
    first = b.firstLevel;
    last = b.lastLevel < 0 ? count : b.lastLevel;
    if (first >= 1 && last <= count && first <= last) return true;
    error = "--levels " + std::to_string(first) + "-" + std::to_string(last) + ": the build has levels 1-" +
            std::to_string(count);
    return false;
}

bool PlayBalance(const Options& o, BalanceTable& table, std::string& error,
                 const std::function<void(int, int)>& progress) {
    const BalanceOptions& b = o.balanceOptions;
    const GameBuild build = LoadGameBuild(AssetsDirOf(o), false);
    int first = 0, last = 0;
    if (!ChosenLevels(b, int(build.levels.size()), first, last, error)) return false;
    table = BalanceTable{};
    table.seed = o.seed.value_or(1);
    table.matchesPerCell = b.matches;
    table.skills = b.skills;
    table.curveSkill = DifficultyCurve::kSkill;
    table.curveTolerance = DifficultyCurve::kTolerance;
    std::vector<BalanceCellRequest> requests;  // level by level, then skill
    for (int level = first; level <= last; ++level) {
        const LevelData& data = build.levels[size_t(level - 1)];
        table.levels.push_back({level, data.name, ControlsName(data.ControlMethod), data.bot.has_value()});
        table.curve.push_back(data.bot ? DifficultyCurve::WinRate(level) : -1.0);
        for (float skill : table.skills) requests.push_back({level, skill, b.matches});
    }
    return PlayCellsOf(o, build, requests, table.cells, error, progress);
}

int RunBalance(const Options& o) {
    ProgressLine line;
    BalanceTable table;
    std::string error;
    const auto started = std::chrono::steady_clock::now();
    if (!PlayBalance(o, table, error, [&](int done, int total) { line.Show(done, total); })) {
        // Stopped: the workers are gone and no half table is written anywhere.
        if (StopSignals::Requested()) {
            if (isatty(STDERR_FILENO) == 1) std::fputc('\n', stderr);  // end the progress line in place
            return StopSignals::ExitStatus();
        }
        std::cerr << "swishline: balance: " << error << "\n";
        return error.rfind("--levels", 0) == 0 ? 2 : 1;
    }
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::cout << table.Text();
    std::fprintf(stderr, "balance: %zu matches in %.1f s\n", table.levels.size() * table.skills.size() *
                 size_t(table.matchesPerCell), wall);
    for (const std::string& file : o.balanceOptions.out) {
        const std::string text = EndsWith(file, ".svg") ? table.Svg()
                                 : EndsWith(file, ".md") ? IntoMarkdownPage(file, table.Markdown())
                                                         : table.Csv();
        std::ofstream out(file, std::ios::trunc);
        out << text;
        out.close();
        if (!out) {
            std::cerr << "swishline: " << OneLine(file, 200) << ": cannot be written\n";
            return 1;
        }
    }
    return 0;
}

}  // namespace swish
