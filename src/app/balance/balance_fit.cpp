#include "app/balance/balance_fit.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>

#include "app/balance/balance.h"
#include "app/balance/bot_tuning_text.h"
#include "app/balance/difficulty_curve.h"
#include "app/runtime.h"
#include "scenes/build_list.h"

namespace swish {

namespace fs = std::filesystem;

namespace {

// The bot's rebuild time stays within the level file's range, and no shorter
// than a perfect player can outrun until a loss says it must be longer.
constexpr float kShortestRebuild = 1.2f, kLongestRebuild = 5.0f;
constexpr float kPerfectLossStep = 0.25f;  // how much longer after a round skill 1 lost
// Before the curve is bracketed: the change of logit(win rate) per unit of
// log(pace), about what the races show, and the largest step of log(pace).
constexpr double kSlope = 4.0, kLargestStep = 0.8;

// Sure baskets: over the ring's centre, up to 0.4 to either side, in the order
// they are handed out.
constexpr float kSureSides[] = {0.0f, -0.08f, 0.08f, -0.16f, 0.16f, -0.24f, 0.24f, -0.32f, 0.32f, -0.4f, 0.4f};
constexpr float kSureHeight = 5.05f, kRingCentreZ = 2.024f;
// Sure misses: off either side, long onto the back of the ring or the board, the two diagonals.
const Vector3 kMisses[] = {{1.05f, 4.98f, 2.024f}, {-1.05f, 4.98f, 2.024f}, {0.9f, 5.05f, 2.024f},
                           {-0.9f, 5.05f, 2.024f}, {0.0f, 4.98f, 3.124f},  {0.0f, 5.05f, 2.924f},
                           {0.0f, 5.05f, 3.024f},  {0.85f, 4.98f, 2.874f}, {-0.85f, 5.18f, 1.124f}};

bool Near(Vector3 a, Vector3 b) {
    return std::fabs(a.x - b.x) < 0.005f && std::fabs(a.y - b.y) < 0.005f && std::fabs(a.z - b.z) < 0.005f;
}

double Logit(double p) { return std::log(p / (1.0 - p)); }

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    if (!in) throw std::runtime_error(path + ": cannot be read");
    return s.str();
}

void WriteFile(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    if (!out) throw std::runtime_error(path + ": cannot be written");
}

// A copy of the asset folder the rounds play from, so that the designer's
// files change only once, at the end. Removed with everything in it.
class ScratchAssets {
public:
    explicit ScratchAssets(const std::string& from) {
        std::string pattern = (fs::temp_directory_path() / "swishline-fit-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a folder for the fit's level files");
        dir_ = pattern;
        fs::copy(from, dir_, fs::copy_options::recursive);
    }
    ~ScratchAssets() {
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    const std::string& dir() const { return dir_; }

private:
    std::string dir_;
};

// One level on its way to the curve.
class LevelFit {
public:
    LevelFit(int level, std::string name, std::string file, double target)
        : level_(level), name_(std::move(name)), file_(std::move(file)), target_(target),
          bot_(ReadFile(file_), file_) {
        for (size_t i = 0; i < bot_.hoopAimPointCount(); ++i) {
            const AimKind kind = KindOfAimPoint(bot_.hoopAimOffset(i));
            if (kind == AimKind::Sure) ++sure_;
            if (kind == AimKind::Miss) ++misses_;
        }
    }

    int level() const { return level_; }
    const std::string& file() const { return file_; }
    const std::string& text() const { return bot_.text(); }
    const std::string& bestText() const { return best_ ? best_->text : bot_.text(); }
    bool done() const { return done_; }

    // Takes one round's measurement of the values now in the text and chooses the next ones.
    void Measured(const BalanceTable::Cell& good, const BalanceTable::Cell& perfect, double tolerance) {
        ++rounds_;
        last_.winRate = good.winRate();
        last_.perfectLosses = perfect.matches - perfect.playerWins;
        const double miss = std::fabs(last_.winRate - target_);
        if (last_.perfectLosses == 0 && (!best_ || miss < best_->miss))
            best_ = Best{bot_.text(), miss, last_.winRate, bot_.rebuild(), sure_};
        if (last_.perfectLosses == 0 && miss <= tolerance) {
            done_ = true;
            return;
        }
        const double pace = std::log(Pace());
        if (last_.perfectLosses > 0) {
            // Too quick for a perfect player: the same pace from a slower, surer bot.
            shortest_ = std::min(kLongestRebuild, bot_.rebuild() + kPerfectLossStep);
            SetPace(std::exp(pace));
            return;
        }
        // Both ends of the win rate's range carry no slope: keep them half a match inside.
        const double half = 0.5 / std::max(1, good.matches);
        const Sample here{pace, Logit(std::clamp(last_.winRate, half, 1.0 - half))};
        const double goal = Logit(target_);
        if (here.logit < goal) {
            if (!below_ || here.pace > below_->pace) below_ = here;  // the bot is too strong here
        } else if (!above_ || here.pace < above_->pace) {
            above_ = here;
        }
        double next;
        if (below_ && above_) {
            const double t = (goal - below_->logit) / (above_->logit - below_->logit);
            next = below_->pace + std::clamp(t, 0.15, 0.85) * (above_->pace - below_->pace);
        } else {
            next = pace + std::clamp((goal - here.logit) / kSlope, -kLargestStep, kLargestStep);
        }
        SetPace(std::exp(next));
    }

    FitResult Result() const {
        FitResult r;
        r.level = level_;
        r.name = name_;
        r.target = target_;
        r.rounds = rounds_;
        r.points = int(bot_.hoopAimPointCount());
        if (done_ || !best_) {
            r.winRate = last_.winRate;
            r.perfectLosses = last_.perfectLosses;
            r.onCurve = done_;
            r.timeToRebuild = bot_.rebuild();
            r.sure = sure_;
        } else {
            r.winRate = best_->winRate;
            r.timeToRebuild = best_->rebuild;
            r.sure = best_->sure;
        }
        return r;
    }

private:
    struct Sample {
        double pace;   // log of seconds per basket
        double logit;  // of the good player's win rate
    };
    struct Best {
        std::string text;
        double miss;
        double winRate;
        float rebuild;
        int sure;
    };
    struct Last {
        double winRate = 0;
        int perfectLosses = 0;
    };

    // Seconds per bot basket: the rebuild time over the share of sure baskets.
    double Pace() const {
        return double(bot_.rebuild()) * double(bot_.hoopAimPointCount()) / double(std::max(sure_, 1));
    }

    // The level's mix where it can give the pace, else the nearest mix that
    // can, with the rebuild time that makes it.
    void SetPace(double pace) {
        const int n = int(bot_.hoopAimPointCount());
        const int most = sure_ + misses_, least = std::min(1, most);
        auto rebuildFor = [&](int sure) { return pace * sure / n; };
        int sure = std::clamp(sure_, least, most);
        if (rebuildFor(sure) < shortest_)
            sure = std::min(most, int(std::ceil(shortest_ * n / pace - 1e-9)));
        else if (rebuildFor(sure) > kLongestRebuild)
            sure = std::max(least, int(std::floor(kLongestRebuild * n / pace + 1e-9)));
        while (sure_ < sure && Trade(AimKind::Miss, AimKind::Sure)) {}
        while (sure_ > sure && Trade(AimKind::Sure, AimKind::Miss)) {}
        const float rebuild = float(std::clamp(rebuildFor(sure), double(shortest_), double(kLongestRebuild)));
        bot_.SetRebuild(std::round(rebuild * 100.0f) / 100.0f);
    }

    // Turns the last point of kind `from` into an unused point of kind `to`;
    // false when there is none of kind `from`.
    bool Trade(AimKind from, AimKind to) {
        const int n = int(bot_.hoopAimPointCount());
        int at = n - 1;
        while (at >= 0 && KindOfAimPoint(bot_.hoopAimOffset(size_t(at))) != from) --at;
        if (at < 0) return false;
        auto used = [&](Vector3 p) {
            for (int i = 0; i < n; ++i)
                if (Near(bot_.hoopAimOffset(size_t(i)), p)) return true;
            return false;
        };
        std::vector<Vector3> choices;
        if (to == AimKind::Sure)
            for (float side : kSureSides) choices.push_back({side, kSureHeight, kRingCentreZ});
        else
            choices.assign(std::begin(kMisses), std::end(kMisses));
        Vector3 point = choices.front();
        for (Vector3 c : choices)
            if (!used(c)) {
                point = c;
                break;
            }
        bot_.SetHoopAimOffset(size_t(at), point);
        sure_ += to == AimKind::Sure ? 1 : -1;
        misses_ += to == AimKind::Miss ? 1 : -1;
        return true;
    }

    int level_;
    std::string name_, file_;
    double target_;
    BotTuningText bot_;
    int sure_ = 0, misses_ = 0;
    float shortest_ = kShortestRebuild;
    std::optional<Sample> below_, above_;
    std::optional<Best> best_;
    Last last_;
    int rounds_ = 0;
    bool done_ = false;
};

std::string Percent(double rate) {
    char text[16];
    std::snprintf(text, sizeof text, "%.1f %%", 100.0 * rate);
    return text;
}

}  // namespace

AimKind KindOfAimPoint(Vector3 offset) {
    for (float side : kSureSides)
        if (Near(offset, {side, kSureHeight, kRingCentreZ})) return AimKind::Sure;
    for (Vector3 miss : kMisses)
        if (Near(offset, miss)) return AimKind::Miss;
    return AimKind::Other;
}

bool FitBalance(const Options& o, std::vector<FitResult>& results, std::string& error) {
    const BalanceOptions& b = o.balanceOptions;
    const std::string assets = AssetsDirOf(o);
    const GameBuild build = LoadGameBuild(assets, false);
    int first = 0, last = 0;
    if (!ChosenLevels(b, int(build.levels.size()), first, last, error)) return false;
    std::vector<LevelFit> fits;
    for (int level = first; level <= last; ++level) {
        const LevelData& data = build.levels[size_t(level - 1)];
        if (!data.bot) continue;
        fits.emplace_back(level, data.name, data.file, b.fitTarget.value_or(DifficultyCurve::WinRate(level)));
    }

    ScratchAssets scratch(assets);
    Options play = o;
    play.assetsDir = scratch.dir();
    const int perfectMatches = b.matches;
    for (int round = 1; round <= b.fitRounds; ++round) {
        std::vector<LevelFit*> open;
        std::vector<BalanceCellRequest> requests;
        for (LevelFit& fit : fits) {
            if (fit.done()) continue;
            open.push_back(&fit);
            WriteFile(scratch.dir() + "/levels/" + fs::path(fit.file()).filename().string(), fit.text());
            requests.push_back({fit.level(), DifficultyCurve::kSkill, b.matches});
            requests.push_back({fit.level(), 1.0f, perfectMatches});
        }
        if (open.empty()) break;
        const auto started = std::chrono::steady_clock::now();
        std::vector<BalanceTable::Cell> cells;
        if (!PlayBalanceCells(play, requests, cells, error)) return false;
        for (size_t i = 0; i < open.size(); ++i) open[i]->Measured(cells[2 * i], cells[2 * i + 1], b.fitTolerance);
        int onCurve = 0;
        for (const LevelFit& fit : fits) onCurve += fit.done() ? 1 : 0;
        std::fprintf(stderr, "fit: round %d: %zu levels played, %d of %zu on the curve, %.1f s\n", round,
                     open.size(), onCurve, fits.size(),
                     std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count());
    }

    results.clear();
    for (const LevelFit& fit : fits) {
        results.push_back(fit.Result());
        const std::string& text = fit.done() ? fit.text() : fit.bestText();
        if (text != ReadFile(fit.file())) WriteFile(fit.file(), text);
    }
    return true;
}

int RunBalanceFit(const Options& o) {
    std::vector<FitResult> results;
    std::string error;
    const auto started = std::chrono::steady_clock::now();
    if (!FitBalance(o, results, error)) {
        std::cerr << "swishline: balance --fit: " << error << "\n";
        return error.rfind("--levels", 0) == 0 ? 2 : 1;
    }
    std::printf("fit: skill %.1f within %.1f points of the curve, %d matches per level and round, base seed %llu\n",
                double(DifficultyCurve::kSkill), 100.0 * o.balanceOptions.fitTolerance, o.balanceOptions.matches,
                o.seed.value_or(1));
    std::printf("level  name                  target      won   rebuild  sure points  rounds\n");
    int off = 0;
    for (const FitResult& r : results) {
        std::printf("%5d  %-20s  %6s  %7s   %5.2f s   %2d of %2d  %6d%s\n", r.level, r.name.c_str(),
                    Percent(r.target).c_str(), Percent(r.winRate).c_str(), double(r.timeToRebuild), r.sure,
                    r.points, r.rounds, r.onCurve ? "" : "  off the curve");
        off += r.onCurve ? 0 : 1;
    }
    std::fprintf(stderr, "fit: %zu levels in %.1f s\n", results.size(),
                 std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count());
    if (off > 0) {
        std::cerr << "swishline: balance --fit: " << off
                  << " level(s) still off the curve; their closest values are written (more --rounds or --matches?)\n";
        return 1;
    }
    return 0;
}

}  // namespace swish
