// The event log on a real save file: what goes in comes out, in order, stamped in UTC, and stays.
#include "platform/store/event_log.h"

#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <regex>
#include <sstream>

#include "platform/store/save_folder.h"
#include "platform/store/store.h"

namespace swish {
namespace {

using testing::SaveFolder;

// Now in UTC to the second, in the log's own format (without the milliseconds).
std::string UtcSecondNow() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &utc);
    return text;
}

TEST(EventLogTest, NoticesComeBackInOrderStampedAndSurviveReopening) {
    SaveFolder folder;
    std::ostringstream messages;
    const std::string before = UtcSecondNow();
    {
        auto save = SaveDatabase::Open(folder.File("save.db"), messages);
        EventLog log(*save);
        EXPECT_TRUE(log.All().empty());
        log.Append("game_started", 0, "");
        log.Append("level_finished", 3, "won,ads=off");
        log.Append("level_finished", -1, "it's \"quoted\"; DROP TABLE events; --");

        // Emptying the store is not emptying the log.
        Store store(*save);
        store.SetInt("coins", 1);
        store.DeleteAll();
    }
    const std::string after = UtcSecondNow();

    auto save = SaveDatabase::Open(folder.File("save.db"), messages);
    const auto events = EventLog(*save).All();
    ASSERT_EQ(events.size(), 3u);
    const struct { const char* kind; int level; const char* flags; } expected[] = {
        {"game_started", 0, ""},
        {"level_finished", 3, "won,ads=off"},
        {"level_finished", -1, "it's \"quoted\"; DROP TABLE events; --"},
    };
    const std::regex iso(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z)");
    for (std::size_t i = 0; i < events.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(events[i].kind, expected[i].kind);
        EXPECT_EQ(events[i].level, expected[i].level);
        EXPECT_EQ(events[i].flags, expected[i].flags);
        EXPECT_TRUE(std::regex_match(events[i].time, iso)) << events[i].time;
        // The format sorts like the time it names, so the stamp must fall within the run.
        const std::string second = events[i].time.substr(0, 19);
        EXPECT_LE(before, second);
        EXPECT_LE(second, after);
        if (i > 0) {
            EXPECT_GT(events[i].id, events[i - 1].id);
            EXPECT_LE(events[i - 1].time, events[i].time);
        }
    }
    EXPECT_EQ(messages.str(), "");
}

}  // namespace
}  // namespace swish
