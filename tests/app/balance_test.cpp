// The balance report: the same table for the same seed however many worker
// threads play it, skill 1 wins every shipped level, the files a designer
// opens; and the worker pool underneath (task order, failures).
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "app/app_test_folder.h"
#include "app/balance/balance.h"
#include "app/balance/difficulty_curve.h"
#include "app/balance/worker_pool.h"
#include "scenes/build_list.h"

namespace swish {
namespace {

using testing::AppTestFolder;
using testing::ReadText;
using testing::RunCommand;
using testing::WriteText;

// Plays small balance runs in this process and checks the counts in the cells, the text and CSV
// forms of the table, and the files the command writes. BalanceOf builds the options and Play
// turns them into a table, while the test of rising difficulty asks PlayBalanceCells for its own
// pairs of level and skill. The worker pool is tested on its own with plain lambdas, so that
// finishing order and failure can be forced without playing a match.
Options BalanceOf(int first, int last, int matches, std::vector<float> skills, int jobs, unsigned long long seed) {
    Options o;
    o.balance = true;
    o.assetsDir = testing::SourceAssets();
    o.seed = seed;
    o.balanceOptions.firstLevel = first;
    o.balanceOptions.lastLevel = last;
    o.balanceOptions.matches = matches;
    o.balanceOptions.skills = std::move(skills);
    o.balanceOptions.jobs = jobs;
    return o;
}

BalanceTable Play(const Options& o) {
    BalanceTable table;
    std::string error;
    // EXPECT and not ASSERT, because ASSERT returns without a value and cannot be used in a
    // function that returns a table. After a failed run the caller still gets whatever the table
    // holds, so later checks may fail as well.
    EXPECT_TRUE(PlayBalance(o, table, error)) << error;
    return table;
}

TEST(Balance, TheSameSeedGivesTheSameTableWithOneJobAndWithFour) {
    const BalanceTable one = Play(BalanceOf(3, 4, 2, {0.5f, 1.0f}, 1, 7));
    const BalanceTable four = Play(BalanceOf(3, 4, 2, {0.5f, 1.0f}, 4, 7));
    EXPECT_EQ(four.Text(), one.Text());
    EXPECT_EQ(four.Csv(), one.Csv());
    // Two levels times two skills. The check also keeps the loop below from passing on an empty
    // table.
    ASSERT_EQ(one.cells.size(), 4u);
    for (const BalanceTable::Cell& c : one.cells) {
        EXPECT_EQ(c.matches, 2);
        EXPECT_GT(c.botThrows, 0) << "levels 3 and 4 have the bot";
        EXPECT_LE(c.botHits, c.botThrows);
        EXPECT_LE(c.playerHits, c.playerThrows);
    }
    // Another seed plays other matches, so the comparison above could have failed.
    EXPECT_NE(Play(BalanceOf(3, 4, 2, {0.5f, 1.0f}, 4, 8)).Csv(), one.Csv());
}

TEST(Balance, SkillOneWinsEveryShippedLevel) {
    // The count comes from the shipped build list, so a level added there is tested without a
    // change here.
    const int levels = int(LoadGameBuild(testing::SourceAssets(), false).levels.size());
    const BalanceTable table = Play(BalanceOf(1, levels, 3, {1.0f}, 0, 31));
    // Has to stop the test on a mismatch: otherwise a table with missing levels would simply make
    // the loop below shorter.
    ASSERT_EQ(int(table.levels.size()), levels);
    for (size_t l = 0; l < table.levels.size(); ++l)
        EXPECT_EQ(table.at(l, 0).playerWins, 3) << "level " << table.levels[l].index << " " << table.levels[l].name;
}

TEST(Balance, TheRunGetsHarderForAnUnpractisedAndForAGoodPlayer) {
    // The first two races against the last two, a few matches each, pooled.
    const int last = int(LoadGameBuild(testing::SourceAssets(), false).levels.size());
    const int races[] = {3, 4, last - 1, last};
    const float skills[] = {0.5f, DifficultyCurve::kSkill};
    std::vector<BalanceCellRequest> requests;
    // Skill is the outer loop, which fixes the order of the eight cells: 0 and 1 are the 0.5
    // player on the first races, 2 and 3 on the last, 4 to 7 the same for the good player. The
    // indices given to pooled depend on this order.
    for (float skill : skills)
        for (int level : races) requests.push_back({level, skill, 16});
    std::vector<BalanceTable::Cell> cells;
    std::string error;
    ASSERT_TRUE(PlayBalanceCells(BalanceOf(1, last, 16, {}, 0, 11), requests, cells, error)) << error;
    // Adds two neighbouring cells, 32 matches in all, to smooth out luck. At least 0.3 then means
    // 10 wins or more, and at most 0.2 means 6 or fewer.
    auto pooled = [&](size_t first) {
        return double(cells[first].playerWins + cells[first + 1].playerWins) /
               double(cells[first].matches + cells[first + 1].matches);
    };
    EXPECT_GE(pooled(0), 0.3) << "an unpractised player wins a good share of the first races";
    EXPECT_LE(pooled(2), 0.2) << "and not the last";
    EXPECT_GE(pooled(4), 0.8) << "a good player wins the first races nearly always";
    // Together with the next check this is a band: 7 to 24 wins of 32, so the last races are
    // neither a sure win nor out of reach.
    EXPECT_LE(pooled(6), 0.75) << "but the last ones only sometimes";
    EXPECT_GE(pooled(6), 0.2);
}

TEST(Balance, CommandWritesTheTableAsCsvTheChartAsSvgAndIntoTheLevelsPage) {
    AppTestFolder folder;
    const std::string csv = folder.Path("report.csv"), svg = folder.Path("report.svg"), page = folder.Path("levels.md");
    // The old table sits between the two marker comments, with text before and after them, so the
    // checks at the end can tell replacing the middle from rewriting the page.
    WriteText(page, "# Levels\n\nHow they play.\n\n<!-- balance table: swishline balance --out writes from here -->\n"
                    "an old table\n<!-- end of the balance table -->\n\nThe end.\n");
    std::string out, err;
    ASSERT_EQ(RunCommand({"balance", "--levels", "2-3", "--matches", "1", "--skills", "0.8,1", "--jobs", "2", "--out",
                          csv, "--out", svg, "--out", page},
                         &out, &err),
              0)
        << err;
    EXPECT_NE(out.find("level 3  Meet the Bot  (Both, with the bot)"), std::string::npos) << out;
    // Two levels, two skills and one match each make the four.
    EXPECT_NE(err.find("balance: 4/4 matches (100 %)"), std::string::npos) << "the progress line: " << err;

    const std::string table = ReadText(csv);
    // Searching backwards from position 0 can match only at the very start, so this is a test for
    // how the text begins.
    EXPECT_EQ(table.rfind("level,name,controls,bot,skill,matches,player_win_rate,", 0), 0u) << table;
    // One header line and a row for each pair of level and skill, five lines in all.
    EXPECT_EQ(std::count(table.begin(), table.end(), '\n'), 1 + 2 * 2) << table;
    EXPECT_NE(table.find("\n3,Meet the Bot,Both,yes,1.00,1,"), std::string::npos) << table;
    // The curve's win rate stands on the good player's row of a race, and only there.
    const std::string curve = std::to_string(DifficultyCurve::WinRate(3)).substr(0, 6);
    EXPECT_NE(table.find("\n3,Meet the Bot,Both,yes,0.80,"), std::string::npos) << table;
    // The searched text runs across a line break: the curve's value must end one row and the row
    // after it must be level 3 at skill 1.00. That ties the value to the 0.80 row.
    EXPECT_NE(table.find("," + curve + "\n3,Meet the Bot,Both,yes,1.00"), std::string::npos) << table;
    // The search starts at the 1.00 row, past the place where the value is expected, so a hit
    // would mean that the perfect player's row carries it too.
    EXPECT_EQ(table.find("," + curve + "\n", table.find("\n3,Meet the Bot,Both,yes,1.00")), std::string::npos);

    const std::string chart = ReadText(svg);
    EXPECT_EQ(chart.rfind("<svg xmlns=\"http://www.w3.org/2000/svg\"", 0), 0u);
    EXPECT_EQ(chart.substr(chart.size() - 7), "</svg>\n");
    auto count = [&](const std::string& what) {
        size_t found = 0;
        for (size_t at = chart.find(what); at != std::string::npos; at = chart.find(what, at + 1)) ++found;
        return found;
    };
    // Skills 0.8 and 1 give two lines, the curve the third; the dash pattern checked next belongs
    // to the curve alone.
    EXPECT_EQ(count("<polyline fill=\"none\" stroke=\"#"), 3u) << "one line per skill and the curve";
    EXPECT_EQ(count("stroke-dasharray=\"6 4\" points="), 1u) << "the curve";

    const std::string levels = ReadText(page);
    EXPECT_EQ(levels.rfind("# Levels\n\nHow they play.\n", 0), 0u) << levels;
    EXPECT_EQ(levels.find("an old table"), std::string::npos) << levels;
    // Includes the closing marker, which has to survive so that a later run can find the end of
    // the table again.
    const std::string end = "<!-- end of the balance table -->\n\nThe end.\n";
    EXPECT_EQ(levels.substr(levels.size() - end.size()), end) << "the page's own end stays";
    char target[32];
    // Must print as the page does, with one decimal and a space before the percent sign: 0.75
    // becomes "75.0 %".
    std::snprintf(target, sizeof target, "%.1f %%", 100.0 * DifficultyCurve::WinRate(3));
    EXPECT_NE(levels.find(std::string("| 3 | Meet the Bot | Both, bot | ") + target), std::string::npos) << levels;
    EXPECT_NE(levels.find("| 2 | Slide Along | Slide | – |"), std::string::npos) << "no curve without the bot";
}

TEST(Balance, LevelsTheBuildDoesNotHaveAreAUsageError) {
    const int levels = int(LoadGameBuild(testing::SourceAssets(), false).levels.size());
    const std::string past = std::to_string(levels + 1);
    std::string err;
    // The range starts on a level that exists and ends one past the last. It is refused as a
    // whole, not shortened to the levels there are.
    EXPECT_EQ(RunCommand({"balance", "--levels", "3-" + past, "--matches", "1"}, nullptr, &err), 2);
    EXPECT_NE(err.find("--levels 3-" + past + ": the build has levels 1-" + std::to_string(levels)), std::string::npos)
        << err;
}

// ----- Worker threads ---------------------------------------------------------------------

TEST(WorkerPool, EveryTaskRunsOnceOnAWorkerAndLeavesItsResultUnderItsNumber) {
    constexpr int kTasks = 12, kJobs = 4;
    // Each task writes only the slot of its own number, so the strings need no lock. The counters
    // and flags are atomic because several workers may touch them at once.
    std::vector<std::string> results(kTasks);
    std::vector<std::atomic<int>> runs(kTasks);
    const std::thread::id caller = std::this_thread::get_id();
    std::atomic<bool> onCaller{false}, badWorker{false};
    std::string error;
    // A plain vector without a lock, so the test relies on the progress reports coming one at a
    // time.
    std::vector<int> progress;
    ASSERT_TRUE(WorkerPool::Run(kTasks, kJobs, [&](int worker, int task) {
        // Task 0 sleeps 24 ms and task 11 only 2 ms, so tasks started together finish in reverse
        // order. Results stored in order of finishing would end up in the wrong slots.
        std::this_thread::sleep_for(std::chrono::milliseconds((kTasks - task) * 2));  // later tasks finish sooner
        if (std::this_thread::get_id() == caller) onCaller = true;
        if (worker < 0 || worker >= kJobs) badWorker = true;
        ++runs[size_t(task)];
        results[size_t(task)] = std::to_string(task * task);
    }, error, [&](int done) { progress.push_back(done); })) << error;
    EXPECT_FALSE(onCaller) << "a task ran on the calling thread";
    EXPECT_FALSE(badWorker);
    for (int t = 0; t < kTasks; ++t) {
        EXPECT_EQ(runs[size_t(t)], 1) << "task " << t;
        EXPECT_EQ(results[size_t(t)], std::to_string(t * t));
    }
    ASSERT_FALSE(progress.empty());
    // Reports may skip or repeat a count, so 3, 5, 12 is fine, but they must not go backwards.
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_EQ(progress.back(), kTasks) << "the last report says everything is done";
}

TEST(WorkerPool, AFailingTaskFailsTheRunWithItsMessageAndNoWorkerStartsAnotherTask) {
    struct Case {
        int jobs;
        int mostStarted;  // one worker starts 0 … 5 and stops; with two, the other may finish the rest first
    };
    for (const Case c : {Case{1, 6}, Case{2, 8}}) {
        std::atomic<int> started{0};
        std::string error;
        int progressed = 0;
        EXPECT_FALSE(WorkerPool::Run(8, c.jobs, [&](int, int task) {
            // Counts before the throw, so the failing task is included: a single worker that runs
            // 0 to 5 has started six.
            ++started;
            // Thrown on a worker thread, where an exception that escaped would end the whole
            // program. Run has to catch it and hand its message to the caller through error.
            if (task == 5) throw std::runtime_error("task five is broken");
        }, error, [&](int done) { progressed = done; })) << c.jobs << " jobs";
        EXPECT_EQ(error, "task five is broken") << c.jobs << " jobs";
        EXPECT_LE(started, c.mostStarted) << c.jobs << " jobs";
        // The failed task does not count as done. Even if the second worker finishes all the
        // others, the count stops at 7.
        EXPECT_LT(progressed, 8) << c.jobs << " jobs";
    }
}

}  // namespace
}  // namespace swish
