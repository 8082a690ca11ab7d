/*
 * Turns the command line into Options, or into an exit code with a message on the terminal. CLI11
 * first checks each value by itself, through validators that read the typed text, and fills the
 * fields. ParseOptions then parses the values still held as text and refuses options that do not
 * go together. The balance subcommand and --replay each have rules of their own and return early,
 * so the checks at the end concern only ordinary runs.
 */
#include "app/options.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <iostream>
#include <regex>

#include "app/build_info.h"
#include "platform/text/number_text.h"
#include "platform/text/quoted.h"

namespace swish {

namespace {

// "540x960" → 540, 960.
bool ParseWindowSize(const std::string& text, int& w, int& h) {
    // The whole text must match, and at most five digits a side keep stoi within an int. The sizes
    // are written before the range check, so "20x960" changes w and h and still returns false; use
    // them only on success.
    static const std::regex pattern(R"((\d{2,5})x(\d{2,5}))");
    std::smatch m;
    if (!std::regex_match(text, m, pattern)) return false;
    w = std::stoi(m[1]);
    h = std::stoi(m[2]);
    return w >= 64 && h >= 64 && w <= 16384 && h <= 16384;
}

// "3-7" → 3, 7; "5" → 5, 5.
bool ParseLevelRange(const std::string& text, int& first, int& last) {
    // Four digits at most, so stoi cannot overflow. "0" fails because levels start at 1, and "7-3"
    // because the range runs backwards.
    static const std::regex pattern(R"((\d{1,4})(?:-(\d{1,4}))?)");
    std::smatch m;
    if (!std::regex_match(text, m, pattern)) return false;
    first = std::stoi(m[1]);
    last = m[2].matched ? std::stoi(m[2]) : first;
    return first >= 1 && first <= last;
}

// The largest counts the command line takes: far beyond any real run, and far from overflowing.
constexpr long long kMostFrames = 1'000'000'000;  // about 190 days at 60 frames per second
constexpr long long kMostMatches = 1'000'000;
constexpr long long kMostLevel = 9999;
constexpr long long kMostJobs = 1024;
// balance: at most 200 levels × 16 skills × 100000 matches, so that every match has an int for its number.
constexpr long long kMostBalanceMatches = 100'000;
// The product is 200 × 16 × 100000 = 320 million, well inside a 32-bit int; raising any of the
// three limits means checking it again.
constexpr size_t kMostSkills = 16;

// The whole of `text` as a number of type T, or false (also for a value T cannot hold).
template <class T>
bool ParseWhole(const std::string& text, T& value) {
    const char* end = text.data() + text.size();
    // from_chars skips no leading spaces, takes no plus sign and stops at the first character that
    // does not fit. Comparing stop with end is what refuses "12x", where it would otherwise hand
    // back 12.
    const auto [stop, ec] = std::from_chars(text.data(), end, value);
    return !text.empty() && ec == std::errc() && stop == end;
}

// "--frames: must be a whole number from 0 to 1000000000, not "-5"": the check runs on the text
// as typed, before CLI11 converts it, so a value too big for the type is refused, not wrapped.
CLI::Validator WholeNumber(long long min, long long max) {
    // CLI11 takes an empty string from a validator as a pass and any other as the error message.
    return CLI::Validator(
        [min, max](std::string& text) -> std::string {
            long long value = 0;
            if (ParseWhole(text, value) && value >= min && value <= max) return "";
            return "must be a whole number from " + std::to_string(min) + " to " + std::to_string(max) + ", not " +
                   Quoted(text);
        },
        "");
}

// A seed is any 64-bit unsigned number.
CLI::Validator SeedNumber() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            // Read as unsigned, so "-1" is refused instead of wrapping round to the largest seed.
            std::uint64_t value = 0;
            if (ParseWhole(text, value)) return "";
            return "must be a whole number from 0 to 18446744073709551615, not " + Quoted(text);
        },
        "");
}

// A number from min to max as typed (NaN is no number here: it compares false with both ends).
CLI::Validator NumberBetween(double min, double max) {
    return CLI::Validator(
        [min, max](std::string& text) -> std::string {
            // Any form from_chars knows will do, so "0.5" and "5e-1" are the same number. It also
            // reads "inf" and "nan", which isfinite turns away.
            double value = 0;
            if (ParseWhole(text, value) && std::isfinite(value) && value >= min && value <= max) return "";
            return "must be a number from " + ShortestText(min) + " to " + ShortestText(max) + ", not " + Quoted(text);
        },
        "");
}

// A skill or a win rate: a number from 0 to 1.
CLI::Validator Share() { return NumberBetween(0.0, 1.0); }

bool EndsWith(const std::string& text, const std::string& end) {
    // The length test must come first: for a text shorter than the ending the subtraction would
    // wrap, and compare would throw.
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

}  // namespace

// Goes from the general to the particular: CLI11's parse, the checks every run shares, then
// balance, replay and ordinary runs in turn. The first problem found ends it with exitCode 2; a
// result that passes everything leaves exitCode as it was.
ParseResult ParseOptions(int argc, char** argv) {
    ParseResult result;
    Options& o = result.options;
    CLI::App app{"Swishline: throw the ball, race the bot, sink the final hoop."};
    app.set_version_flag("--version", std::string("swishline ") + SWISH_VERSION);

    // Kept as text during the parse and taken apart afterwards; empty means the option was not
    // given.
    std::string window, ab;
    app.add_flag("--headless", o.headless, "Run with no window and no sound device (fixed 1/60 s frames)");
    app.add_option("--frames", o.frames, "Stop after N frames")->check(WholeNumber(0, kMostFrames));
    app.add_option("--seed", o.seed, "Seed of the game's random stream")->check(SeedNumber());
    // The handle is kept for its count(), which tells an option that was typed from one left at
    // its default. The same goes for --matches and --skill below.
    auto* save = app.add_option("--save", o.savePath, "Save file (default: $XDG_DATA_HOME/swishline/save.db)");
    app.add_flag("--save-dump", o.saveDump, "Print every stored key (key, type, value) and exit");
    app.add_option("--assets", o.assetsDir, "Folder with levels/ and league.json");
    app.add_option("--window", window, "Window size in pixels, WxH (default 540x960)");
    app.add_option("--screenshot", o.screenshot, "Draw --frames frames (default 1), save a PNG and exit");
    app.add_flag("--developer", o.developer, "Developer boot: menu, aim aids, tuning panel");
    app.add_flag("--playground", o.playground, "Open the developer playground: drag and shoot a ball");
    app.add_flag("--no-ads", o.noAds, "Never show the house advert card");
    app.add_option("--ab", ab, "Force an A/B answer: ranking=on|off");
    app.add_flag("--autoplay", o.autoplay, "The game plays itself");
    auto* matches =
        app.add_option("--matches", o.matches, "Matches to autoplay")->check(WholeNumber(1, kMostMatches));
    auto* skill =
        app.add_option("--skill", o.skill, "Autoplay skill from 0 (wild) to 1 (perfect)")->check(Share());
    app.add_option("--level", o.level, "Autoplay every match on this scene index")
        ->check(WholeNumber(1, kMostLevel));
    app.add_option("--report", o.report, "Write one JSON line per autoplayed or replayed match to FILE");
    app.add_flag("--bench", o.bench, "Print frame-time statistics at the end (median, 99th percentile, phases)");
    app.add_option("--fps", o.fps, "At most N frames a second in a window (0: no cap; default: the display's rate)")
        ->check(NumberBetween(0.0, 1000.0));
    app.add_option("--record", o.record, "Record the seed, the start and every pointer sample to FILE");
    app.add_option("--replay", o.replay, "Replay a recording headless and report its matches");

    std::string levels;
    // An alias into the result, so the subcommand's options land directly in o.balanceOptions.
    BalanceOptions& b = o.balanceOptions;
    CLI::App* balance = app.add_subcommand("balance", "Play headless matches per level and skill; print the table");
    balance->add_option("--levels", levels, "Levels to play, A-B or K (default: all)");
    balance->add_option("--matches", b.matches, "Matches per level and skill (default 200)")
        ->check(WholeNumber(1, kMostBalanceMatches));
    // The list is split at the commas first and each piece checked by itself, so "0.5,2" is
    // refused because of the 2.
    balance->add_option("--skills", b.skills, "Player model skills, comma-separated (default 0.5,0.8,1)")
        ->delimiter(',')
        ->check(Share());
    balance->add_option("--jobs", b.jobs, "Worker threads (default: one per core)")
        ->check(WholeNumber(1, kMostJobs));
    balance->add_option("--out", b.out, "Also write the table as FILE.csv, the chart as FILE.svg or a page FILE.md (repeatable)");
    // Fills the same field as the main --seed, as --assets below does with the main folder option.
    balance->add_option("--seed", o.seed, "Base seed; every match's seed is derived from it (default 1)")
        ->check(SeedNumber());
    balance->add_option("--assets", o.assetsDir, "Folder with levels/ and league.json");
    balance->add_flag("--fit", b.fit,
                      "Tune each bot (rebuild time, aim mix) until skill 0.8 wins as the difficulty curve says; "
                      "write it into the level files");
    balance->add_option("--tolerance", b.fitTolerance, "With --fit: how far from the curve a win rate may be (0.07)")
        ->check(NumberBetween(0.005, 0.5));
    balance->add_option("--rounds", b.fitRounds, "With --fit: rounds of matches at most (8)")
        ->check(WholeNumber(1, 100));
    balance->add_option("--target", b.fitTarget, "With --fit: this win rate for every level instead of the curve")
        ->check(NumberBetween(0.02, 0.98));

    // CLI11 reports help and version as exceptions too, and both derive from ParseError. They must
    // be caught before it, or asking for help would end as a usage error with code 2.
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        result.exitCode = app.exit(e);
        return result;
    } catch (const CLI::CallForVersion& e) {
        result.exitCode = app.exit(e);
        return result;
    } catch (const CLI::ParseError& e) {
        std::cerr << "swishline: " << OneLine(e.what(), 300) << "\n" << app.help();
        result.exitCode = 2;
        return result;
    }
    // Looks only at the main --matches; the one of balance is a separate option with its own
    // field.
    o.matchesGiven = matches->count() > 0;
    o.balance = balance->parsed();

    // Prints the help of the command in use, so o.balance has to be set before the first call. It
    // only records the exit code; each caller must return by itself.
    auto usage = [&](const std::string& what) {
        std::cerr << "swishline: " << what << "\n" << (o.balance ? balance->help() : app.help());
        result.exitCode = 2;
    };
    // An empty name would otherwise look the same as no --save at all.
    if (save->count() > 0 && o.savePath.empty()) {
        usage("--save needs a file name");
        return result;
    }
    if (!window.empty() && !ParseWindowSize(window, o.windowWidth, o.windowHeight)) {
        usage("--window takes WxH, for example 540x960");
        return result;
    }
    // Without --ab, abRanking keeps the value it has in Options.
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
        // An empty list falls back to the default skills, taken from a fresh BalanceOptions so
        // that they are written down in one place.
        if (b.skills.empty()) b.skills = BalanceOptions{}.skills;
        if (b.skills.size() > kMostSkills) {
            usage("--skills takes at most " + std::to_string(kMostSkills) + " skills");
            return result;
        }
        // Asks whether the options were typed, not what they hold, so "--tolerance 0.07" without
        // --fit is refused although it equals the default.
        const bool fitOnly = balance->count("--tolerance") || balance->count("--rounds") || balance->count("--target");
        if (fitOnly && !b.fit) {
            usage("--tolerance, --rounds and --target go with --fit");
            return result;
        }
        if (b.fit && (balance->count("--skills") || !b.out.empty())) {
            usage("--fit plays skills 0.8 and 1 and writes the level files: leave out --skills and --out");
            return result;
        }
        // Checked before any match is played, so a bad name does not cost a long run. The
        // comparison is exact: "table.CSV" is refused.
        for (const std::string& file : b.out)
            if (!EndsWith(file, ".csv") && !EndsWith(file, ".svg") && !EndsWith(file, ".md")) {
                usage("--out " + Quoted(file) + ": the name must end in .csv (the table), .svg (the chart) or .md (a page)");
                return result;
            }
        return result;
    }
    // Options with no value of their own for "not given" are asked through count() or a flag; for
    // --level and --frames a negative number means it. The loop names the first clash in table
    // order, so "--fps 30 --seed 1" complains about --seed.
    if (!o.replay.empty()) {
        // Everything that shapes the run comes from the recording itself.
        const std::pair<bool, const char*> fromRecording[] = {
            {o.seed.has_value(), "--seed"},    {o.level >= 0, "--level"},
            {!window.empty(), "--window"},     {!ab.empty(), "--ab"},
            {o.noAds, "--no-ads"},             {o.developer, "--developer"},
            {!o.savePath.empty(), "--save"},   {o.matchesGiven, "--matches"},
            {skill->count() > 0, "--skill"},   {o.autoplay, "--autoplay"},
            {!o.record.empty(), "--record"},   {!o.screenshot.empty(), "--screenshot"},
            {o.frames >= 0, "--frames"},       {o.fps.has_value(), "--fps"}};
        for (const auto& [given, name] : fromRecording)
            if (given) {
                usage(std::string(name) + " does not go with --replay: the recording says how the run starts");
                return result;
            }
        // A replay is headless without being told. Returning here also lets --report through,
        // which the checks below would allow only with --autoplay.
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
    // Tests whether --fps was given, not its value, so even "--fps 0" is refused with --headless.
    if (o.fps && o.headless) {
        usage("--fps paces a window: headless frames run as fast as they can");
        return result;
    }
    if ((matches->count() > 0 || !o.report.empty()) && !o.autoplay) {
        usage("--matches and --report go with --autoplay");
        return result;
    }
    if (!o.screenshot.empty() && o.headless) {
        usage("--screenshot draws in a window: leave out --headless");
        return result;
    }
    // A negative count means --frames was not given; a typed number is kept.
    if (!o.screenshot.empty() && o.frames < 0) o.frames = 1;
    return result;
}

}  // namespace swish
