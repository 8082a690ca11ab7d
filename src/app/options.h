#pragma once
// The command line of `swishline`.

#include <optional>
#include <string>
#include <vector>

namespace swish {

// `swishline balance`: headless matches per level and skill, gathered into a table.
struct BalanceOptions {
    int firstLevel = 1;
    int lastLevel = -1;                           // -1: the last level of the build
    int matches = 200;                            // per level and skill
    std::vector<float> skills{0.5f, 0.8f, 1.0f};  // player model skills, 0 to 1
    int jobs = 0;                                 // worker threads; 0: one per core
    std::vector<std::string> out;                 // report files: .csv (the table), .svg (the chart), .md (a page)
    // --fit: tune each bot onto the difficulty curve and write it into the level files.
    bool fit = false;
    double fitTolerance = 0.07;                   // win rate points either side of the curve
    int fitRounds = 8;                            // rounds of matches at most
    std::optional<double> fitTarget;              // one win rate for every level instead of the curve
};

struct Options {
    bool headless = false;
    long long frames = -1;          // stop after this many frames (-1: run until quit)
    std::optional<unsigned long long> seed;
    std::string savePath;           // empty: the player's save in a window, a save in memory otherwise
    bool scratchSave = false;       // not on the command line: savePath is a throw-away file (benchmarks)
    bool saveDump = false;
    std::string assetsDir;          // empty: the built-in asset folder
    int windowWidth = 540, windowHeight = 960;
    std::string screenshot;         // write a PNG after `frames` frames
    bool developer = false;
    bool playground = false;
    bool noAds = false;
    std::optional<bool> abRanking;  // --ab ranking=on|off
    // Autoplay.
    bool autoplay = false;
    int matches = 1;
    bool matchesGiven = false;
    float skill = 1.0f;
    int level = -1;
    std::string report;
    bool bench = false;             // frame-time statistics at the end of the run (frames uncapped)
    std::optional<double> fps;      // a window's frame cap (0: none); else the display's refresh rate
    // Recording and replay.
    std::string record;
    std::string replay;
    // The balance report (the `balance` command).
    bool balance = false;
    BalanceOptions balanceOptions;
};

// What parsing decided: run with the options, or leave with an exit code
// (0 after --help or --version, 2 after a usage error; the text is already printed).
struct ParseResult {
    Options options;
    std::optional<int> exitCode;
};

ParseResult ParseOptions(int argc, char** argv);

}  // namespace swish
