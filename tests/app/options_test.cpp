// The command line of the tools: what balance reads, and the usage errors
// (exit 2, the reason on stderr) for what does not go together.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/app_test_folder.h"
#include "app/options.h"

namespace swish {
namespace {

// Hands argument lists to ParseOptions inside the test process and checks the result: exitCode
// tests false for an accepted line and is 2 for a usage error, whose reason goes to stderr. Parse
// adds the program name, keeps both output streams out of the test log and returns the stderr text
// on request. The tests go from accepted lines and their defaults, through clashing options and
// the exact wording for bad values, to the frame cap, where unset and 0 differ.
ParseResult Parse(std::vector<std::string> args, std::string* err = nullptr) {
    // The name goes in before any pointer is taken: inserting may move the strings and leave
    // earlier pointers dangling.
    args.insert(args.begin(), "swishline");
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    ::testing::internal::CaptureStderr();
    ::testing::internal::CaptureStdout();
    ParseResult r = ParseOptions(int(argv.size()), argv.data());
    // Both captures are ended even when nobody wants the text, because a stream cannot be captured
    // again while one is open.
    const std::string e = ::testing::internal::GetCapturedStderr();
    ::testing::internal::GetCapturedStdout();
    if (err) *err = e;
    return r;
}

TEST(Options, BalanceReadsItsLevelsSkillsJobsAndFiles) {
    // A repeated --out adds a file instead of replacing the last one, and the order is kept.
    const ParseResult r = Parse({"balance", "--levels", "3-7", "--matches", "50", "--skills", "0.25,1", "--jobs", "6",
                                 "--out", "t.csv", "--out", "t.svg", "--seed", "9"});
    ASSERT_FALSE(r.exitCode);
    const BalanceOptions& b = r.options.balanceOptions;
    EXPECT_TRUE(r.options.balance);
    EXPECT_EQ(b.firstLevel, 3);
    EXPECT_EQ(b.lastLevel, 7);
    EXPECT_EQ(b.matches, 50);
    // Exact comparison works here because 0.25 and 1 have exact binary forms.
    EXPECT_EQ(b.skills, (std::vector<float>{0.25f, 1.0f}));
    EXPECT_EQ(b.jobs, 6);
    EXPECT_EQ(b.out, (std::vector<std::string>{"t.csv", "t.svg"}));
    EXPECT_EQ(r.options.seed, 9u);

    // A single level sets both ends of the range, so 5 means 5 to 5.
    const ParseResult defaults = Parse({"balance", "--levels", "5"});
    ASSERT_FALSE(defaults.exitCode);
    EXPECT_EQ(defaults.options.balanceOptions.firstLevel, 5);
    EXPECT_EQ(defaults.options.balanceOptions.lastLevel, 5);
    EXPECT_EQ(defaults.options.balanceOptions.skills, (std::vector<float>{0.5f, 0.8f, 1.0f}));
    // This 0 comes only from leaving --jobs out; a typed 0 is refused in the next test.
    EXPECT_EQ(defaults.options.balanceOptions.jobs, 0) << "0: one per core";
    EXPECT_FALSE(defaults.options.balanceOptions.fit);

    const ParseResult fit = Parse({"balance", "--fit", "--levels", "3-9", "--tolerance", "0.1", "--rounds", "3",
                                   "--target", "0.4"});
    ASSERT_FALSE(fit.exitCode);
    EXPECT_TRUE(fit.options.balanceOptions.fit);
    EXPECT_DOUBLE_EQ(fit.options.balanceOptions.fitTolerance, 0.1);
    EXPECT_EQ(fit.options.balanceOptions.fitRounds, 3);
    // Compared exactly, so the target must keep double precision: passed through a float, 0.4
    // would come back as about 0.400000006.
    EXPECT_EQ(fit.options.balanceOptions.fitTarget, 0.4);
}

TEST(Options, WhatDoesNotGoTogetherIsAUsageError) {
    struct Case {
        std::vector<std::string> args;
        // Looked for anywhere in stderr. Rows that give just an option's name leave the wording
        // open.
        const char* says;
    };
    // Clashing pairs stand next to single bad values, such as levels 7-3, which run backwards, and
    // a target of 1, where 0.4 is accepted above.
    const Case cases[] = {
        {{"--replay", "r.rec", "--seed", "3"}, "--seed does not go with --replay"},
        {{"--replay", "r.rec", "--save", "s.db"}, "--save does not go with --replay"},
        {{"--replay", "r.rec", "--skill", "0.5"}, "--skill does not go with --replay"},
        {{"--record", "r.rec", "--playground"}, "--record does not go with --playground"},
        {{"balance", "--levels", "7-3"}, "--levels takes A-B or K"},
        {{"balance", "--out", "table.txt"}, "must end in .csv (the table), .svg (the chart) or .md (a page)"},
        {{"balance", "--skills", "0.5,2"}, "--skills"},
        {{"balance", "--jobs", "0"}, "--jobs"},
        {{"--headless", "--fps", "30"}, "--fps paces a window"},
        {{"--fps", "-5"}, "--fps"},
        {{"--fps", "fast"}, "--fps"},
        {{"balance", "--target", "0.5"}, "--tolerance, --rounds and --target go with --fit"},
        {{"balance", "--fit", "--out", "t.csv"}, "--fit plays skills 0.8 and 1 and writes the level files"},
        {{"balance", "--fit", "--target", "1"}, "--target"},
    };
    for (const Case& c : cases) {
        std::string err;
        const ParseResult r = Parse(c.args, &err);
        // The label reads the first two arguments, so each row needs at least two.
        EXPECT_EQ(r.exitCode, 2) << c.args[0] << " " << c.args[1];
        EXPECT_NE(err.find(c.says), std::string::npos) << err;
    }
    // A replay is headless without being told.
    const ParseResult replay = Parse({"--replay", "r.rec", "--report", "out.jsonl", "--bench"});
    // Also shows that --report and --bench do go with a replay.
    ASSERT_FALSE(replay.exitCode);
    EXPECT_TRUE(replay.options.headless);
}

// A bad value gets one clear first line naming the option, the rule and the
// value as typed (quoted, escaped, cut), then the help; the run never starts.
TEST(Options, BadValuesAreRefusedWithTheRuleAndTheValue) {
    struct Case {
        std::vector<std::string> args;
        // The whole first line, compared exactly, so a change of wording or range in the parser
        // has to be made here too.
        std::string firstLine;
    };
    // Only 40 of the 5000 characters may come back, followed by an ellipsis inside the quotes.
    const std::string longName(5000, 'x');
    // Some rows guard against quiet acceptance. The seed 18446744073709551616 is 2^64, one more
    // than 64 bits hold, and must not wrap to 0, nor -1 to the largest seed. A nan fails every
    // comparison, so a plain test for below 0 or above 1 would let it through. The typed newline
    // must come back escaped, or the message would break over two lines. The skills row lists 17
    // values, one over the limit.
    const Case cases[] = {
        {{"--headless", "--autoplay", "--matches", "0"},
         "swishline: --matches: must be a whole number from 1 to 1000000, not \"0\""},
        {{"--headless", "--autoplay", "--level", "0"},
         "swishline: --level: must be a whole number from 1 to 9999, not \"0\""},
        {{"--headless", "--frames", "-5"},
         "swishline: --frames: must be a whole number from 0 to 1000000000, not \"-5\""},
        {{"--headless", "--frames", "99999999999999999999"},
         "swishline: --frames: must be a whole number from 0 to 1000000000, not \"99999999999999999999\""},
        {{"--headless", "--autoplay", "--skill", "nan"}, "swishline: --skill: must be a number from 0 to 1, not \"nan\""},
        {{"--headless", "--autoplay", "--skill", "1.5"}, "swishline: --skill: must be a number from 0 to 1, not \"1.5\""},
        {{"--seed", "18446744073709551616"},
         "swishline: --seed: must be a whole number from 0 to 18446744073709551615, not \"18446744073709551616\""},
        {{"--seed", "-1"}, "swishline: --seed: must be a whole number from 0 to 18446744073709551615, not \"-1\""},
        {{"--headless", "--frames", "3\n4"},
         "swishline: --frames: must be a whole number from 0 to 1000000000, not \"3\\n4\""},
        {{"--headless", "--frames", longName},
         "swishline: --frames: must be a whole number from 0 to 1000000000, not \"" + std::string(40, 'x') + "…\""},
        {{"balance", "--skills", "0.5,nan"}, "swishline: --skills: must be a number from 0 to 1, not \"nan\""},
        {{"balance", "--skills", "0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0"}, "swishline: --skills takes at most 16 skills"},
        {{"balance", "--matches", "100001"},
         "swishline: --matches: must be a whole number from 1 to 100000, not \"100001\""},
        {{"--save", ""}, "swishline: --save needs a file name"},
        {{"--headless", "--screenshot", "shot.png"}, "swishline: --screenshot draws in a window: leave out --headless"},
    };
    for (const Case& c : cases) {
        std::string err;
        const ParseResult r = Parse(c.args, &err);
        EXPECT_EQ(r.exitCode, 2) << c.firstLine;
        // The help after the first newline is cut off before comparing.
        EXPECT_EQ(err.substr(0, err.find('\n')), c.firstLine);
    }
    // The edges themselves are taken.
    const ParseResult edges = Parse({"--headless", "--autoplay", "--matches", "1", "--skill", "0", "--level", "1",
                                     "--seed", "18446744073709551615", "--frames", "0"});
    ASSERT_FALSE(edges.exitCode);
    EXPECT_EQ(edges.options.seed, 18446744073709551615ull);
    EXPECT_EQ(edges.options.frames, 0);
    EXPECT_EQ(edges.options.skill, 0.0f);
}

TEST(Options, FpsCapsTheWindowOrLeavesItToTheDisplay) {
    // Unset is a state of its own, distinct from a typed 0.
    EXPECT_FALSE(Parse({}).options.fps) << "no cap asked: the display's pace";
    const struct {
        const char* given;
        double cap;
    } cases[] = {{"30", 30.0}, {"144", 144.0}, {"0", 0.0}, {"59.94", 59.94}};
    for (const auto& c : cases) {
        const ParseResult r = Parse({"--fps", c.given});
        ASSERT_FALSE(r.exitCode) << c.given;
        // Asks whether a cap was given, not whether it is nonzero, so the "0" row passes here and
        // its value is checked next.
        ASSERT_TRUE(r.options.fps) << c.given;
        EXPECT_DOUBLE_EQ(*r.options.fps, c.cap) << c.given;
    }
}

}  // namespace
}  // namespace swish
