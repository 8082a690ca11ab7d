#include "app/options.h"

#include <CLI/CLI.hpp>

#include <iostream>
#include <regex>

#include "app/build_info.h"

namespace swish {

namespace {

// "540x960" → 540, 960.
bool ParseWindowSize(const std::string& text, int& w, int& h) {
    static const std::regex pattern(R"((\d{2,5})x(\d{2,5}))");
    std::smatch m;
    if (!std::regex_match(text, m, pattern)) return false;
    w = std::stoi(m[1]);
    h = std::stoi(m[2]);
    return w >= 64 && h >= 64 && w <= 16384 && h <= 16384;
}

// "3-7" → 3, 7; "5" → 5, 5.
bool ParseLevelRange(const std::string& text, int& first, int& last) {
    static const std::regex pattern(R"((\d{1,4})(?:-(\d{1,4}))?)");
    std::smatch m;
    if (!std::regex_match(text, m, pattern)) return false;
    first = std::stoi(m[1]);
    last = m[2].matched ? std::stoi(m[2]) : first;
    return first >= 1 && first <= last;
}

bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

}  // namespace

ParseResult ParseOptions(int argc, char** argv) {
    ParseResult result;
    Options& o = result.options;
    CLI::App app{"Swishline: throw the ball, race the bot, sink the final hoop."};
    app.set_version_flag("--version", std::string("swishline ") + SWISH_VERSION);

    std::string window, ab;
    app.add_flag("--headless", o.headless, "Run with no window and no sound device (fixed 1/60 s frames)");
    app.add_option("--frames", o.frames, "Stop after N frames")->check(CLI::NonNegativeNumber);
    app.add_option("--seed", o.seed, "Seed of the game's random stream");
    app.add_option("--save", o.savePath, "Save file (default: $XDG_DATA_HOME/swishline/save.db)");
    app.add_flag("--save-dump", o.saveDump, "Print every stored key (key, type, value) and exit");
    app.add_option("--assets", o.assetsDir, "Folder with levels/ and league.json");
    app.add_option("--window", window, "Window size in pixels, WxH (default 540x960)");
    app.add_option("--screenshot", o.screenshot, "Draw --frames frames (default 1), save a PNG and exit");
    app.add_flag("--developer", o.developer, "Developer boot: menu, aim aids, tuning panel");
    app.add_flag("--playground", o.playground, "Open the developer playground: drag and shoot a ball");
    app.add_flag("--no-ads", o.noAds, "Never show the house advert card");
    app.add_option("--ab", ab, "Force an A/B answer: ranking=on|off");
    app.add_flag("--autoplay", o.autoplay, "The game plays itself");
    auto* matches = app.add_option("--matches", o.matches, "Matches to autoplay")->check(CLI::PositiveNumber);
    auto* skill = app.add_option("--skill", o.skill, "Autoplay skill from 0 (wild) to 1 (perfect)")
                      ->check(CLI::Range(0.0f, 1.0f));
    app.add_option("--level", o.level, "Autoplay every match on this scene index")->check(CLI::PositiveNumber);
    app.add_option("--report", o.report, "Write one JSON line per autoplayed or replayed match to FILE");
    app.add_flag("--bench", o.bench, "Print frame-time statistics at the end (median, 99th percentile, phases)");
    app.add_option("--record", o.record, "Record the seed, the start and every pointer sample to FILE");
    app.add_option("--replay", o.replay, "Replay a recording headless and report its matches");

    std::string levels;
    BalanceOptions& b = o.balanceOptions;
    CLI::App* balance = app.add_subcommand("balance", "Play headless matches per level and skill; print the table");
    balance->add_option("--levels", levels, "Levels to play, A-B or K (default: all)");
    balance->add_option("--matches", b.matches, "Matches per level and skill (default 200)")
        ->check(CLI::PositiveNumber);
    balance->add_option("--skills", b.skills, "Player model skills, comma-separated (default 0.5,0.8,1)")
        ->delimiter(',')
        ->check(CLI::Range(0.0f, 1.0f));
    balance->add_option("--jobs", b.jobs, "Worker processes (default: one per core)")->check(CLI::PositiveNumber);
    balance->add_option("--out", b.out, "Also write the table as FILE.csv, the chart as FILE.svg or a page FILE.md (repeatable)");
    balance->add_option("--seed", o.seed, "Base seed; every match's seed is derived from it (default 1)");
    balance->add_option("--assets", o.assetsDir, "Folder with levels/ and league.json");
    balance->add_flag("--fit", b.fit,
                      "Tune each bot (rebuild time, aim mix) until skill 0.8 wins as the difficulty curve says; "
                      "write it into the level files");
    balance->add_option("--tolerance", b.fitTolerance, "With --fit: how far from the curve a win rate may be (0.07)")
        ->check(CLI::Range(0.005, 0.5));
    balance->add_option("--rounds", b.fitRounds, "With --fit: rounds of matches at most (8)")
        ->check(CLI::PositiveNumber);
    balance->add_option("--target", b.fitTarget, "With --fit: this win rate for every level instead of the curve")
        ->check(CLI::Range(0.02, 0.98));

    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        result.exitCode = app.exit(e);
        return result;
    } catch (const CLI::CallForVersion& e) {
        result.exitCode = app.exit(e);
        return result;
    } catch (const CLI::ParseError& e) {
        std::cerr << "swishline: " << e.what() << "\n" << app.help();
        result.exitCode = 2;
        return result;
    }
    o.matchesGiven = matches->count() > 0;
    o.balance = balance->parsed();

    auto usage = [&](const std::string& what) {
        std::cerr << "swishline: " << what << "\n" << (o.balance ? balance->help() : app.help());
        result.exitCode = 2;
    };
    if (!window.empty() && !ParseWindowSize(window, o.windowWidth, o.windowHeight)) {
        usage("--window takes WxH, for example 540x960");
        return result;
    }
    if (!ab.empty()) {
        if (ab == "ranking=on") o.abRanking = true;
        else if (ab == "ranking=off") o.abRanking = false;
        else {
            usage("--ab takes ranking=on or ranking=off");
            return result;
        }
    }
    if (o.balance) {
        if (!levels.empty() && !ParseLevelRange(levels, b.firstLevel, b.lastLevel)) {
            usage("--levels takes A-B or K, for example 3-9");
            return result;
        }
        if (b.skills.empty()) b.skills = BalanceOptions{}.skills;
        const bool fitOnly = balance->count("--tolerance") || balance->count("--rounds") || balance->count("--target");
        if (fitOnly && !b.fit) {
            usage("--tolerance, --rounds and --target go with --fit");
            return result;
        }
        if (b.fit && (balance->count("--skills") || !b.out.empty())) {
            usage("--fit plays skills 0.8 and 1 and writes the level files: leave out --skills and --out");
            return result;
        }
        for (const std::string& file : b.out)
            if (!EndsWith(file, ".csv") && !EndsWith(file, ".svg") && !EndsWith(file, ".md")) {
                usage("--out " + file + ": the name must end in .csv (the table), .svg (the chart) or .md (a page)");
                return result;
            }
        return result;
    }
    if (!o.replay.empty()) {
        // Everything that shapes the run comes from the recording itself.
        const std::pair<bool, const char*> fromRecording[] = {
            {o.seed.has_value(), "--seed"},    {o.level >= 0, "--level"},
            {!window.empty(), "--window"},     {!ab.empty(), "--ab"},
            {o.noAds, "--no-ads"},             {o.developer, "--developer"},
            {!o.savePath.empty(), "--save"},   {o.matchesGiven, "--matches"},
            {skill->count() > 0, "--skill"},   {o.autoplay, "--autoplay"},
            {!o.record.empty(), "--record"},   {!o.screenshot.empty(), "--screenshot"},
            {o.frames >= 0, "--frames"}};
        for (const auto& [given, name] : fromRecording)
            if (given) {
                usage(std::string(name) + " does not go with --replay: the recording says how the run starts");
                return result;
            }
        o.headless = true;
        return result;
    }
    if (!o.record.empty() && o.playground) {
        usage("--record does not go with --playground: a replay plays the game, not the playground");
        return result;
    }
    if (o.autoplay && !o.headless) {
        usage("--autoplay runs headless: add --headless");
        return result;
    }
    if ((matches->count() > 0 || !o.report.empty()) && !o.autoplay) {
        usage("--matches and --report go with --autoplay");
        return result;
    }
    if (!o.screenshot.empty() && o.frames < 0) o.frames = 1;
    return result;
}

}  // namespace swish
