// Headless play as a player or a level designer runs it, each figure a ratio to
// the bare Bullet floor program (bench_bullet_floor) run in the same benchmark:
//  - AutoplayProcess: `swishline --headless --autoplay --matches 9 --seed 5
//    --no-ads` as a whole process, start-up included. Counters: x_realtime
//    (seconds of play per wall second), floor_x_realtime (the same for the floor
//    stepping through as many seconds), x_floor_cpu (the game's CPU time over
//    the floor's for the same seconds of play), peak memory of both (MB) and
//    their ratio.
//  - AutoplayMemory: `--autoplay --matches 3`: the game's peak memory and the
//    floor's.
//  - Balance: `swishline balance --levels 1-9 --matches N --skills 0.8` on every
//    core (N = 1,112: 10,008 matches). Counters: wall seconds, matches per second,
//    CPU per match (ms), cores busy, and x_floor_cpu over the seconds played. The
//    floor runs as one process per core at once, twice after the table, so
//    floor_cores_busy is how many cores a load that never waits gets on this
//    machine right now, and x_floor_cores the share of that the balance
//    workers kept busy.
// The programs are looked up next to this one (the build folder).
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;

fs::path BuildDir() { return fs::read_symlink("/proc/self/exe").parent_path(); }

struct Run {
    double wall = 0;     // seconds
    double cpu = 0;      // user + system seconds, the process and every worker it waited for
    double peakMb = 0;   // the largest resident set of the process (or of one of its workers)
    std::string output;  // what it wrote on stdout and stderr
    bool ok = false;
};

// Runs a program to its end, its output collected through a file.
Run RunProgram(const std::vector<std::string>& args) {
    char pattern[] = "/tmp/swish-bench-out-XXXXXX";
    const int out = mkstemp(pattern);
    Run r;
    if (out < 0) return r;
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(out, STDOUT_FILENO);
        dup2(out, STDERR_FILENO);
        std::vector<char*> argv;
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    r.wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    r.cpu = double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
            1e-6 * double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec);
    r.peakMb = double(usage.ru_maxrss) / 1024.0;  // kilobytes
    r.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    std::FILE* f = fdopen(out, "r");
    std::rewind(f);
    char buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) r.output.append(buffer, n);
    std::fclose(f);
    std::remove(pattern);
    return r;
}

// The seconds of play --bench reports: "bench: autoplay: 9307 frames (155.1 s of play) …".
double PlayedSeconds(const std::string& output) {
    const size_t at = output.find(" s of play)");
    if (at == std::string::npos) return 0;
    const size_t open = output.rfind('(', at);
    return std::atof(output.c_str() + open + 1);
}

// The floor stepping through `seconds` of play at 50 Hz.
Run Floor(double seconds) {
    const long steps = long(seconds / 0.02);
    return RunProgram({(BuildDir() / "bench_bullet_floor").string(), "--steps", std::to_string(steps)});
}

// `count` floors at once, each through `seconds` of play: the wall time until the
// last ends and the CPU of all of them.
Run FloorsTogether(double seconds, int count) {
    std::vector<Run> runs(static_cast<size_t>(count));
    std::vector<std::thread> starters;
    const auto start = std::chrono::steady_clock::now();
    for (Run& r : runs) starters.emplace_back([&r, seconds] { r = Floor(seconds); });
    for (std::thread& t : starters) t.join();
    Run all;
    all.wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    all.ok = true;
    for (const Run& r : runs) {
        all.cpu += r.cpu;
        all.ok = all.ok && r.ok;
    }
    return all;
}

std::string FreshSave() {
    char pattern[] = "/tmp/swish-bench-save-XXXXXX";
    return std::string(mkdtemp(pattern)) + "/save.db";
}

// One autoplay process of `matches` matches beside the floor run for the same
// play; the figures it is timed for, or false when the run failed.
struct AutoplayBeside {
    Run game, floor;
    double played = 0.0;
};
bool PlayAutoplayBesideTheFloor(const char* matches, AutoplayBeside& out) {
    const std::string save = FreshSave();
    out.game = RunProgram({(BuildDir() / "swishline").string(), "--headless", "--autoplay", "--matches", matches,
                           "--seed", "5", "--no-ads", "--bench", "--save", save});
    fs::remove_all(fs::path(save).parent_path());
    out.played = PlayedSeconds(out.game.output);
    if (!out.game.ok || out.played <= 0) return false;
    out.floor = Floor(out.played);
    return true;
}

void AutoplayProcess(benchmark::State& state) {
    for (auto _ : state) {
        AutoplayBeside r;
        if (!PlayAutoplayBesideTheFloor("9", r)) {
            state.SkipWithError("the autoplay run failed");
            return;
        }
        state.SetIterationTime(r.game.wall);
        state.counters["x_realtime"] = r.played / r.game.wall;
        state.counters["floor_x_realtime"] = r.played / r.floor.wall;
        state.counters["x_floor_cpu"] = r.game.cpu / r.floor.cpu;
        state.counters["peak_MB"] = r.game.peakMb;
        state.counters["floor_peak_MB"] = r.floor.peakMb;
        state.counters["x_floor_peak"] = r.game.peakMb / r.floor.peakMb;
    }
}
BENCHMARK(AutoplayProcess)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

void AutoplayMemory(benchmark::State& state) {
    for (auto _ : state) {
        AutoplayBeside r;
        if (!PlayAutoplayBesideTheFloor("3", r)) {
            state.SkipWithError("the autoplay run failed");
            return;
        }
        state.SetIterationTime(r.game.wall);
        state.counters["peak_MB"] = r.game.peakMb;
        state.counters["floor_peak_MB"] = r.floor.peakMb;
        state.counters["x_floor_peak"] = r.game.peakMb / r.floor.peakMb;
    }
}
BENCHMARK(AutoplayMemory)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

// Seconds of play in a balance table: per level, the matches times the mean match time.
double TableSeconds(const std::string& table, int matches) {
    std::istringstream in(table);
    std::string line;
    double total = 0;
    while (std::getline(in, line)) {
        double skill, win, seconds;
        if (std::sscanf(line.c_str(), " %lf %lf %lf", &skill, &win, &seconds) == 3 && skill > 0 && skill <= 1)
            total += seconds * matches;
    }
    return total;
}

void Balance(benchmark::State& state) {
    const int matches = int(state.range(0));
    const long cores = sysconf(_SC_NPROCESSORS_ONLN);
    for (auto _ : state) {
        const Run run = RunProgram({(BuildDir() / "swishline").string(), "balance", "--levels", "1-9", "--matches",
                                    std::to_string(matches), "--skills", "0.8", "--seed", "1"});
        const double played = TableSeconds(run.output, matches);
        if (!run.ok || played <= 0) {
            state.SkipWithError("the balance run failed");
            return;
        }
        // The floor runs right after the table and once more after that, each
        // core taking its share of the play: the machine's other load moves
        // within a minute, so the floor's figures are the two runs together.
        const Run after = FloorsTogether(played / double(cores), int(cores));
        const Run later = FloorsTogether(played / double(cores), int(cores));
        if (!after.ok || !later.ok) {
            state.SkipWithError("a floor run failed");
            return;
        }
        Run floors;
        floors.wall = after.wall + later.wall;
        floors.cpu = after.cpu + later.cpu;
        const double total = 9.0 * matches;
        state.SetIterationTime(run.wall);
        state.counters["matches"] = total;
        state.counters["wall_s"] = run.wall;
        state.counters["matches_per_s"] = total / run.wall;
        state.counters["cpu_ms_per_match"] = 1e3 * run.cpu / total;
        state.counters["cores_busy"] = run.cpu / run.wall;
        state.counters["floor_cores_busy"] = floors.cpu / floors.wall;
        state.counters["x_floor_cores"] = (run.cpu / run.wall) / (floors.cpu / floors.wall);
        state.counters["x_floor_cpu"] = run.cpu / (floors.cpu / 2);  // one floor run plays the table's seconds
    }
}
BENCHMARK(Balance)->Arg(1112)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
