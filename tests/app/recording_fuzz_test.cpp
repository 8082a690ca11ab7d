// The recording reader tried with damaged copies of a real recording, from a
// fixed seed (tests/support/mutator.h tells how to run a longer campaign): a
// damaged file is read whole or refused with one printable line
// "<file>:<line>: <what is wrong>", and nothing else comes out of the reader.
#include <gtest/gtest.h>

#include <regex>
#include <sstream>

#include "app/app_test_folder.h"
#include "app/replay/recording.h"
#include "support/mutator.h"

namespace swish {
namespace {

TEST(RecordingFuzz, DamagedRecordingsAreReadWholeOrRefusedInOneLine) {
    testing::AppTestFolder folder;
    const std::string good = folder.Path("good.rec");
    ASSERT_EQ(testing::RunCommand({"--headless", "--autoplay", "--matches", "1", "--seed", "5", "--no-ads", "--save",
                                   folder.Path("save.db"), "--record", good}),
              0);
    const std::string text = testing::ReadText(good);
    const std::regex refusal(R"(r\.rec:[0-9]+: [^\n]+)");
    testing::Mutator mutator(testing::FuzzSeed(17));
    const int cases = testing::FuzzCases(300);
    int refused = 0;
    for (int i = 0; i < cases; ++i) {
        std::istringstream in(mutator.Damage(text));
        try {
            const Recording r = ParseRecording(in, "r.rec");
            EXPECT_GE(r.windowWidth, 64);
        } catch (const RecordingError& e) {
            ++refused;
            const std::string line = e.what();
            EXPECT_TRUE(testing::IsPrintableLine(line)) << "case " << i << ": " << ::testing::PrintToString(line);
            EXPECT_TRUE(std::regex_match(line, refusal)) << "case " << i << ": " << ::testing::PrintToString(line);
            EXPECT_LE(line.size(), 400u) << "case " << i;
        } catch (const std::exception& e) {
            ADD_FAILURE() << "case " << i << ": not a reader's refusal: " << e.what();
        }
    }
    EXPECT_GT(refused, 0);
}

}  // namespace
}  // namespace swish
