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
//   bench_speed_table [--quick]       --quick: one run of each, for trying the table itself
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

struct Row {
    std::string measure;
    std::string game, floor, ratio, goal;
};

std::string Format(const char* format, double value) {
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

}  // namespace

int main(int argc, char** argv) {
    const bool quick = argc > 1 && std::strcmp(argv[1], "--quick") == 0;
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
    int saves = 0;
    auto freshSave = [&] { return (scratch / ("save" + std::to_string(++saves) + ".db")).string(); };
    auto game = [&](std::vector<std::string> args) {
        args.insert(args.begin(), {kGame, "--no-ads", "--save", freshSave()});
        return Spawn(args, env);
    };
    auto floorRun = [&](std::vector<std::string> args) {
        args.insert(args.begin(), kFloor);
        return Spawn(args, env);
    };
    bool failed = false;
    auto check = [&](const Run& r, const char* what) {
        if (!r.ok) {
            std::fprintf(stderr, "bench_speed_table: %s did not run to its end\n", what);
            failed = true;
        }
        return r;
    };
    std::vector<Row> rows;

    // Warm the driver's shader cache for both, so neither pays it alone.
    game({"--screenshot", (scratch / "warm.png").string(), "--frames", "1"});
    floorRun({"--first-frame"});

    // The drawn frame: the game's own --bench median against the floor's, at the
    // game's triangle count (the game tells it).
    std::vector<double> gameFrame, floorFrame;
    int triangles = 0;
    for (int i = 0; i < repeats; ++i) {
        const Run g = check(game({"--bench", "--frames", "600", "--window", "540x960"}), "the drawn-frame run");
        gameFrame.push_back(Figure(g.out, "frame median"));
        triangles = int(Figure(g.out, "bench: drawn:"));
        const Run f = check(floorRun({"--frames", "600", "--triangles", std::to_string(std::max(triangles, 2))}),
                            "the floor's drawn-frame run");
        floorFrame.push_back(Figure(f.out, "frame median"));
    }

    // A window sitting on a level: at the display's pace (the limiter, as this
    // X server grants no vsync), and uncapped as the game ran before it.
    std::vector<double> idleCores, uncappedCores, floorCores, gameRss, floorRss;
    const std::string idleFrames = quick ? "240" : "480";
    for (int i = 0; i < repeats; ++i) {
        const Run paced = check(game({"--frames", idleFrames}), "the idle window");
        idleCores.push_back(paced.cpu / paced.wall);
        gameRss.push_back(paced.peakMb);
        const Run uncapped = check(game({"--frames", idleFrames, "--fps", "0"}), "the uncapped window");
        uncappedCores.push_back(uncapped.cpu / uncapped.wall);
        const Run f = check(floorRun({"--frames", idleFrames, "--fps", "60", "--triangles",
                                      std::to_string(std::max(triangles, 2))}),
                            "the floor's idle window");
        floorCores.push_back(f.cpu / f.wall);
        floorRss.push_back(f.peakMb);
    }

    // Start-up: process start to the first drawn frame (saved as a picture), and
    // to the end of a headless first frame; the floors are the bare window's first
    // frame read back, and a process with the same libraries doing nothing.
    std::vector<double> gameFirst, floorFirst, headlessStart, bareStart;
    for (int i = 0; i < startRepeats; ++i) {
        gameFirst.push_back(
            check(game({"--screenshot", (scratch / "first.png").string(), "--frames", "1"}), "the first frame").wall);
        floorFirst.push_back(check(floorRun({"--first-frame"}), "the floor's first frame").wall);
        headlessStart.push_back(check(game({"--headless", "--frames", "1"}), "the headless start").wall);
        bareStart.push_back(check(floorRun({"--no-window"}), "the bare process").wall);
    }

    // Memory headless: three autoplayed matches from a fresh save.
    const Run autoplay = check(game({"--headless", "--autoplay", "--matches", "3", "--seed", "5"}), "the autoplay");
    const Run bare = check(floorRun({"--no-window"}), "the bare process");

    auto ratio = [](double a, double b) { return b > 0 ? Format("%.2f×", a / b) : std::string("—"); };
    const double frameGame = Median(gameFrame), frameFloor = Median(floorFrame);
    rows.push_back({"CPU of a window idle on a level (cores)", Format("%.2f", Median(idleCores)),
                    Format("%.2f", Median(floorCores)), ratio(Median(idleCores), Median(floorCores)),
                    "the display's pace, vsync or not"});
    rows.push_back({"…the same window uncapped (`--fps 0`, as before)", Format("%.2f", Median(uncappedCores)),
                    Format("%.2f", Median(floorCores)), ratio(Median(uncappedCores), Median(floorCores)), "—"});
    rows.push_back({"process start to first drawn frame (`--screenshot F --frames 1`)",
                    Format("%.0f ms", Median(gameFirst) * 1e3), Format("%.0f ms", Median(floorFirst) * 1e3),
                    ratio(Median(gameFirst), Median(floorFirst)), "≤ 150 ms"});
    rows.push_back({"headless start (`--headless --frames 1`)", Format("%.0f ms", Median(headlessStart) * 1e3),
                    Format("%.0f ms", Median(bareStart) * 1e3), ratio(Median(headlessStart), Median(bareStart)),
                    "≤ 50 ms"});
    rows.push_back({"peak RSS headless (`--autoplay --matches 3`)", Format("%.1f MB", autoplay.peakMb),
                    Format("%.1f MB", bare.peakMb), ratio(autoplay.peakMb, bare.peakMb), "≤ 24 MB"});
    rows.push_back({"peak RSS windowed (idle on a level)", Format("%.1f MB", Median(gameRss)),
                    Format("%.1f MB", Median(floorRss)),
                    ratio(Median(gameRss), Median(floorRss)) + Format(" (+%.1f MB)", Median(gameRss) - Median(floorRss)),
                    "≤ floor + 20 MB"});
    rows.push_back({"drawn frame at 540×960 (median, " + std::to_string(triangles) + " triangles)",
                    Format("%.2f ms", frameGame), Format("%.2f ms", frameFloor), ratio(frameGame, frameFloor),
                    "≤ 1.2×"});
    // The headless rows (autoplay as a whole process, balance, Bullet's step and
    // pools) come from their own benchmarks against the bare Bullet ring; their
    // place in the table is kept here.
    for (const char* headless : {"headless 9-level autoplay as a whole process (× real time)",
                                 "`balance`, 10,000 matches on 15 cores", "Bullet: one step of a ball and a ring"})
        rows.push_back({headless, "see the headless benchmarks", "Bullet ring", "", ""});

    std::printf("| measure | game | floor | game ÷ floor | goal |\n|---|---:|---:|---:|---|\n");
    for (const Row& r : rows)
        std::printf("| %s | %s | %s | %s | %s |\n", r.measure.c_str(), r.game.c_str(), r.floor.c_str(),
                    r.ratio.c_str(), r.goal.c_str());
    std::printf("\n(medians of %d runs, %d for the start-up rows; floors: floor_window)\n", repeats, startRepeats);
    std::error_code ignored;
    fs::remove_all(scratch, ignored);
    return failed ? 1 : 0;
}
