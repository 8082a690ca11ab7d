// Autoplay end to end: the same seed plays the same matches byte for byte; the
// coins a report names are the ones the save keeps once Next is pressed; the
// frame-time statistics count every frame the run played.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "app/app_test_folder.h"
#include "app/autoplay/autoplay.h"
#include "app/autoplay/autoplay_player.h"
#include "app/match_loop.h"
#include "app/replay/recording.h"
#include "app/runtime.h"
#include "platform/store/prefs.h"
#include "scenes/art/art_library.h"

namespace swish {
namespace {

using testing::AppTestFolder;
using testing::ReadText;
using testing::RunCommand;

// Plays whole matches through three levels of entry: RunCommand with command-line arguments,
// RunAutoplay on a Runtime built from Options, and a MatchLoop stepped by hand. Saves go into an
// AppTestFolder of the test's own, so coins and progress do not leak from one test to the next.
// The checks then read what a run leaves behind: the report and recording files, the captured
// standard output and the totals in Prefs.
TEST(Autoplay, TheSameSeedPlaysTheSameMatchesByteForByte) {
    AppTestFolder folder;
    auto run = [&](const std::string& name, const std::string& seed, std::string& out) {
        // The name keeps each run's report and save apart. If b opened the save a had written, it
        // would start from a's progress and equal seeds would no longer mean equal starts.
        const std::string report = folder.Path(name + ".jsonl");
        // From a fresh save: the tutorial level, then the next.
        EXPECT_EQ(RunCommand({"--headless", "--autoplay", "--matches", "2", "--seed", seed, "--skill", "0.7", "--save",
                              folder.Path(name + ".db"), "--report", report},
                             &out),
                  0);
        return ReadText(report);
    };
    std::string outA, outB, outC;
    const std::string a = run("a", "12", outA), b = run("b", "12", outB), c = run("c", "13", outC);
    // One line per match. This also guards the comparison below, because ReadText gives an empty
    // string for a file that was never written, and two empty reports would be equal.
    EXPECT_EQ(std::count(a.begin(), a.end(), '\n'), 2);
    EXPECT_EQ(b, a);
    EXPECT_EQ(outB, outA);
    EXPECT_NE(c, a) << "another seed, other matches";
}

TEST(Autoplay, AHeadlessMatchPaintsNoPicture) {
    // Headless nothing is drawn, so nothing is painted: the pictures a test of this
    // program has not painted yet are still unpainted after a whole match and its results.
    const std::vector<std::shared_ptr<Texture>> pictures = ArtLibrary::Get().AllPictures();
    // A snapshot instead of a plain check for false, because a test that ran earlier in this
    // process may have painted some of them.
    std::vector<bool> before;
    for (const auto& p : pictures) before.push_back(p->painted());
    AppTestFolder folder;
    Options o = testing::AutoplayOptions(folder.Path("save.db"), 21, 2, 1, 1.0f);
    {
        // The inner scope ends the Runtime before the pictures are compared, so painting during
        // shutdown would be noticed too.
        Runtime runtime(o);
        ::testing::internal::CaptureStdout();
        EXPECT_EQ(RunAutoplay(runtime, o), 0);
        EXPECT_NE(::testing::internal::GetCapturedStdout().find("match 1"), std::string::npos);
    }
    for (size_t i = 0; i < pictures.size(); ++i)
        EXPECT_EQ(pictures[i]->painted(), before[i]) << "picture " << i << " (" << pictures[i]->width() << " × "
                                                     << pictures[i]->height() << ") was painted headless";
}

TEST(Autoplay, TheReportedCoinsAreWhatTheSaveKeepsAfterNext) {
    AppTestFolder folder;
    Options o = testing::AutoplayOptions(folder.Path("save.db"), 17, 7, 1, 0.7f);
    Runtime runtime(o);
    AutoplayPlayer player(o.skill, PlayerSeed(runtime.seed()));
    MatchLoop loop(runtime, PlayerModelSource(player, runtime), 7);
    runtime.Boot();
    int wins = 0, losses = 0;
    // Plays at least four matches and goes on until both a win and a loss were seen. If the first
    // loss is match 5, counting from 0, the loop ends after six matches; the assertion below stops
    // it at twelve.
    for (int match = 0; match < 4 || wins == 0 || losses == 0; ++match) {
        ASSERT_LT(match, 12) << "level 7 at skill 0.7 both wins and loses";
        ASSERT_EQ(loop.EnterLevel(), MatchLoop::Outcome::Done);
        MatchReport r;
        ASSERT_EQ(loop.PlayMatch(r), MatchLoop::Outcome::Done);
        // Must be read before MoveOn, the step that commits. With 40 committed and 12 coins
        // earned, a win has to leave 52 and a loss 40.
        const int committed = Prefs::GetInt("OldMoney");
        ASSERT_EQ(loop.MoveOn(), MatchLoop::Outcome::Done);
        if (r.winner == "player") {
            ++wins;
            EXPECT_GT(r.coins, 0);
            EXPECT_EQ(Prefs::GetInt("OldMoney") - committed, r.coins) << "Next keeps what the match earned";
        } else {
            ++losses;
            EXPECT_EQ(Prefs::GetInt("OldMoney"), committed) << "a restart keeps nothing of a lost match";
        }
    }
}

TEST(Autoplay, BenchCountsEveryFrameTheRunPlayed) {
    AppTestFolder folder;
    const std::string recording = folder.Path("run.rec");
    std::string out, err;
    ASSERT_EQ(RunCommand({"--headless", "--autoplay", "--level", "3", "--seed", "2", "--no-ads", "--bench", "--save",
                          folder.Path("save.db"), "--record", recording},
                         &out, &err),
              0)
        << err;
    // The match object points into the text of out, so out must stay unchanged while it is read.
    // The second search below reuses it, so the frame count and seconds are checked first.
    std::smatch m;
    ASSERT_TRUE(std::regex_search(out, m, std::regex(R"(bench: autoplay: (\d+) frames \(([\d.]+) s of play\))")))
        << out;
    const Recording r = ReadRecording(recording);
    EXPECT_EQ(std::stoul(m[1]), r.frames.size());
    // Play time is frames at 60 a second: 1830 frames are 30.5 s. A figure printed with one
    // decimal is off by at most 0.05, which the tolerance covers.
    EXPECT_NEAR(std::stod(m[2]), double(r.frames.size()) / 60.0, 0.06);
    ASSERT_TRUE(std::regex_search(out, m, std::regex(R"(bench: physics ([\d.]+) %, behaviours ([\d.]+) %, )"
                                                     R"(drawing ([\d.]+) %)")))
        << out;
    EXPECT_GT(std::stod(m[1]), 0.0);
    EXPECT_GT(std::stod(m[2]), 0.0);
    EXPECT_EQ(std::stod(m[3]), 0.0) << "headless draws nothing";
    EXPECT_NE(out.find("bench: frame median "), std::string::npos) << out;
}

}  // namespace
}  // namespace swish
