// The speed table: every figure a player or a level designer feels, measured on
// whole processes of the game beside the floor programs in the same run, each
// as a ratio to its floor. `make bench` prints it; docs/performance.md keeps
// the last one.
//
// The window rows run the game and floor_window (a bare SDL + OpenGL window
// drawing a scene of the game's triangle count with one shader) in a private
// Xvfb under Mesa's software renderer, taking turns so that the machine's load
// falls on both alike; each figure is the median of a few runs. Wall time, CPU
// time and peak resident memory come from the kernel's accounting of the child.
//
//   bench_speed_table [--quick] [--against OTHER]
//       --quick: one run of each, for trying the table itself;
//       --against: the same measures of another build of the game (an older
//       one, say) in columns of their own, beside the same floors.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <regex>
#include <string>
#include <vector>

#include "support/xvfb.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

const std::string kGame = SWISH_GAME_BINARY;
const std::string kFloor = std::string(SWISH_FLOOR_DIR) + "/floor_window";

// What the kernel says about one finished child.
struct Run {
    double wall = 0;      // seconds from fork to exit
    double cpu = 0;       // user + system seconds, all threads
    double peakMb = 0;    // peak resident set
    std::string out;      // what it printed on stdout
    bool ok = false;
};

// Runs `args` with the environment extras, stdout captured, stderr dropped.
Run Spawn(const std::vector<std::string>& args, const std::vector<std::string>& env) {
    Run run;
    int out[2];
    if (pipe(out) != 0) return run;
    const Clock::time_point start = Clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        for (const std::string& e : env) putenv(const_cast<char*>(e.c_str()));
        dup2(out[1], STDOUT_FILENO);
        const int devnull = open("/dev/null", O_WRONLY);
        if (devnull >= 0) dup2(devnull, STDERR_FILENO);
        close(out[0]);
        std::vector<char*> argv;
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    close(out[1]);
    char buffer[4096];
    ssize_t n;
    while ((n = read(out[0], buffer, sizeof buffer)) > 0) run.out.append(buffer, size_t(n));
    close(out[0]);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    run.wall = std::chrono::duration<double>(Clock::now() - start).count();
    run.cpu = double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
              double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
    run.peakMb = double(usage.ru_maxrss) / 1024.0;
    run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return run;
}

double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : 0.5 * (v[v.size() / 2 - 1] + v[v.size() / 2]);
}

// The number after `label` in text ("frame median 4.284 ms" → 4.284), or -1.
double Figure(const std::string& text, const std::string& label) {
    const std::regex pattern(label + R"(\s*([0-9.]+))");
    std::smatch m;
    return std::regex_search(text, m, pattern) ? std::stod(m[1]) : -1.0;
}

// One build's figures and the floors measured in the same pass; -1: not measured.
struct Figures {
    double idleCores = -1, uncappedCores = -1, floorCores = -1;
    double firstFrame = -1, floorFirstFrame = -1;
    double headlessStart = -1, firstStartEver = -1, bareStart = -1;
    double headlessPeakMb = -1, barePeakMb = -1;
    double windowPeakMb = -1, floorWindowPeakMb = -1;
    double frameMs = -1, floorFrameMs = -1;
    int triangles = 0;
};

std::string Format(const char* format, double value) {
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// Measures the build `binary` beside the floors, in the private X server `env` names.
Figures Measure(const std::string& binary, const std::vector<std::string>& env, const fs::path& scratch,
                int repeats, int startRepeats, int triangles, bool& failed) {
    // A returning player's save (made by the first run below), and fresh ones for
    // a first start ever: that one writes every default, each write on disk when
    // it returns, and waits for the disk many times.
    const std::string playerSave = (scratch / (fs::path(binary).filename().string() + "-player.db")).string();
    static int saves = 0;
    auto freshSave = [&] { return (scratch / ("fresh" + std::to_string(++saves) + ".db")).string(); };
    auto gameWith = [&](const std::string& save, std::vector<std::string> args) {
        args.insert(args.begin(), {binary, "--no-ads", "--save", save});
        return Spawn(args, env);
    };
    auto game = [&](std::vector<std::string> args) { return gameWith(playerSave, std::move(args)); };
    auto floorRun = [&](std::vector<std::string> args) {
        args.insert(args.begin(), kFloor);
        return Spawn(args, env);
    };
    auto check = [&](const Run& r, const char* what) {
        if (!r.ok) {
            std::fprintf(stderr, "bench_speed_table: %s (%s) did not run to its end\n", what, binary.c_str());
            failed = true;
        }
        return r;
    };
    Figures f;

    // Warm the driver's shader cache for both, so neither pays it alone.
    game({"--screenshot", (scratch / "warm.png").string(), "--frames", "1"});
    floorRun({"--first-frame"});

    // The drawn frame: the game's own --bench median against the floor's, at the
    // game's triangle count (a build that tells it; else the count given).
    std::vector<double> gameFrame, floorFrame;
    for (int i = 0; i < repeats; ++i) {
        const Run g = check(game({"--bench", "--frames", "600", "--window", "540x960"}), "the drawn-frame run");
        gameFrame.push_back(Figure(g.out, "frame median"));
        if (const double told = Figure(g.out, "bench: drawn:"); told > 0) triangles = int(told);
        const Run fl = check(floorRun({"--frames", "600", "--triangles", std::to_string(std::max(triangles, 2))}),
                             "the floor's drawn-frame run");
        floorFrame.push_back(Figure(fl.out, "frame median"));
    }
    f.triangles = triangles;
    f.frameMs = Median(gameFrame);
    f.floorFrameMs = Median(floorFrame);

    // A window sitting on a level at its own pace (the limiter, as this X server
    // grants no vsync), and uncapped as the game ran before it had one (a build
    // without --fps has no such row); the floor at 60 frames a second.
    std::vector<double> idleCores, uncappedCores, floorCores, gameRss, floorRss;
    const std::string idleFrames = repeats == 1 ? "240" : "480";
    for (int i = 0; i < repeats; ++i) {
        const Run paced = check(game({"--frames", idleFrames}), "the idle window");
        idleCores.push_back(paced.cpu / paced.wall);
        gameRss.push_back(paced.peakMb);
        const Run uncapped = game({"--frames", idleFrames, "--fps", "0"});
        if (uncapped.ok) uncappedCores.push_back(uncapped.cpu / uncapped.wall);
        const Run fl = check(floorRun({"--frames", idleFrames, "--fps", "60", "--triangles",
                                       std::to_string(std::max(triangles, 2))}),
                             "the floor's idle window");
        floorCores.push_back(fl.cpu / fl.wall);
        floorRss.push_back(fl.peakMb);
    }
    f.idleCores = Median(idleCores);
    if (!uncappedCores.empty()) f.uncappedCores = Median(uncappedCores);
    f.floorCores = Median(floorCores);
    f.windowPeakMb = Median(gameRss);
    f.floorWindowPeakMb = Median(floorRss);

    // Start-up: process start to the first drawn frame (saved as a picture), and
    // to the end of a headless first frame; the floors are the bare window's first
    // frame read back, and a process with the same libraries doing nothing.
    std::vector<double> gameFirst, floorFirst, headlessStart, bareStart, firstEver;
    for (int i = 0; i < startRepeats; ++i) {
        firstEver.push_back(
            check(gameWith(freshSave(), {"--headless", "--frames", "1"}), "the first start ever").wall);
        gameFirst.push_back(
            check(game({"--screenshot", (scratch / "first.png").string(), "--frames", "1"}), "the first frame").wall);
        floorFirst.push_back(check(floorRun({"--first-frame"}), "the floor's first frame").wall);
        headlessStart.push_back(check(game({"--headless", "--frames", "1"}), "the headless start").wall);
        bareStart.push_back(check(floorRun({"--no-window"}), "the bare process").wall);
    }
    f.firstFrame = Median(gameFirst);
    f.floorFirstFrame = Median(floorFirst);
    f.headlessStart = Median(headlessStart);
    f.firstStartEver = Median(firstEver);
    f.bareStart = Median(bareStart);

    // Memory headless: three autoplayed matches from a fresh save.
    f.headlessPeakMb =
        check(gameWith(freshSave(), {"--headless", "--autoplay", "--matches", "3", "--seed", "5"}), "the autoplay")
            .peakMb;
    f.barePeakMb = check(floorRun({"--no-window"}), "the bare process").peakMb;
    return f;
}

}  // namespace

int main(int argc, char** argv) {
    bool quick = false;
    std::string against;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--quick") == 0) quick = true;
        else if (std::strcmp(argv[i], "--against") == 0 && i + 1 < argc) against = argv[++i];
        else {
            std::fprintf(stderr, "usage: bench_speed_table [--quick] [--against OTHER_BUILD]\n");
            return 2;
        }
    }
    const int repeats = quick ? 1 : 3, startRepeats = quick ? 1 : 7;

    swish::testing::Xvfb xvfb;
    std::string error;
    if (!xvfb.Start(error, 1280, 1024)) {
        std::fprintf(stderr, "bench_speed_table: %s\n", error.c_str());
        return 1;
    }
    const fs::path scratch = fs::temp_directory_path() / ("swish-speed-table-" + std::to_string(getpid()));
    fs::create_directories(scratch);
    const std::vector<std::string> env = {
        "DISPLAY=" + xvfb.display(), "LIBGL_ALWAYS_SOFTWARE=1", "XDG_DATA_HOME=" + (scratch / "data").string(),
        "XDG_CACHE_HOME=" + (scratch / "cache").string(), "SDL_AUDIODRIVER=dummy"};
    bool failed = false;
    const Figures now = Measure(kGame, env, scratch, repeats, startRepeats, 0, failed);
    Figures other;
    if (!against.empty()) other = Measure(against, env, scratch, repeats, startRepeats, now.triangles, failed);

    // One row: the figure, its floor, their ratio, for this build (and the other).
    auto cell = [](const char* format, double value, double scale = 1.0) {
        return value < 0 ? std::string("—") : Format(format, value * scale);
    };
    auto ratio = [](double a, double b) { return a < 0 || b <= 0 ? std::string("—") : Format("%.2f×", a / b); };
    std::printf("| measure | game | floor | game ÷ floor |%s goal |\n|---|---:|---:|---:|%s---|\n",
                against.empty() ? "" : " other build | its floor | other ÷ floor |",
                against.empty() ? "" : "---:|---:|---:|");
    auto row = [&](const std::string& measure, const char* format, double scale, double Figures::*figure,
                   double Figures::*floorFigure, const std::string& goal, bool extra = false) {
        std::string line = "| " + measure + " | " + cell(format, now.*figure, scale) + " | " +
                           cell(format, now.*floorFigure, scale) + " | " + ratio(now.*figure, now.*floorFigure);
        if (extra && now.*figure >= 0) line += Format(" (+%.1f MB)", now.*figure - now.*floorFigure);
        line += " |";
        if (!against.empty()) {
            line += " " + cell(format, other.*figure, scale) + " | " + cell(format, other.*floorFigure, scale) +
                    " | " + ratio(other.*figure, other.*floorFigure);
            if (extra && other.*figure >= 0) line += Format(" (+%.1f MB)", other.*figure - other.*floorFigure);
            line += " |";
        }
        std::printf("%s %s |\n", line.c_str(), goal.c_str());
    };
    row("CPU of a window idle on a level (cores)", "%.2f", 1, &Figures::idleCores, &Figures::floorCores,
        "the display's pace, vsync or not");
    row("…the same window uncapped (`--fps 0`)", "%.2f", 1, &Figures::uncappedCores, &Figures::floorCores, "—");
    row("process start to first drawn frame (`--screenshot F --frames 1`)", "%.0f ms", 1e3, &Figures::firstFrame,
        &Figures::floorFirstFrame, "≤ 150 ms");
    row("headless start (`--headless --frames 1`, a save there)", "%.0f ms", 1e3, &Figures::headlessStart,
        &Figures::bareStart, "≤ 50 ms");
    row("…the first start ever (no save yet)", "%.0f ms", 1e3, &Figures::firstStartEver, &Figures::bareStart, "—");
    row("peak RSS headless (`--autoplay --matches 3`)", "%.1f MB", 1, &Figures::headlessPeakMb, &Figures::barePeakMb,
        "≤ 24 MB");
    row("peak RSS windowed (idle on a level)", "%.1f MB", 1, &Figures::windowPeakMb, &Figures::floorWindowPeakMb,
        "≤ floor + 20 MB", true);
    row("drawn frame at 540×960 (median, " + std::to_string(now.triangles) + " triangles)", "%.2f ms", 1,
        &Figures::frameMs, &Figures::floorFrameMs, "≤ 1.2×");
    // The headless rows (autoplay as a whole process, balance, Bullet's step and
    // pools) come from their own benchmarks against the bare Bullet ring; their
    // place in the table is kept here.
    for (const char* headless : {"headless 9-level autoplay as a whole process (× real time)",
                                 "`balance`, 10,000 matches on 15 cores", "Bullet: one step of a ball and a ring"})
        std::printf("| %s | see the headless benchmarks | the Bullet ring | |%s |\n", headless,
                    against.empty() ? "" : " | | |");
    std::printf("\n(medians of %d runs, %d for the start-up rows; floors: floor_window)\n", repeats, startRepeats);
    std::error_code ignored;
    fs::remove_all(scratch, ignored);
    return failed ? 1 : 0;
}
