// src/platform/store/event_log.cpp: appending and reading the events table.
#include "platform/store/event_log.h"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace swish {

namespace {

// Now in UTC as ISO-8601 with milliseconds: 2026-12-23T14:30:00.250Z.
std::string UtcNow() {
    using namespace std::chrono;
    // One clock reading supplies both the seconds and the milliseconds, so the two parts cannot
    // come from different moments.
    const auto now = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(now);
    const auto milliseconds = duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char date[32];
    std::strftime(date, sizeof date, "%Y-%m-%dT%H:%M:%S", &utc);
    char text[40];
    std::snprintf(text, sizeof text, "%s.%03dZ", date, static_cast<int>(milliseconds));
    return text;
}

// The held type must match exactly, so integers are asked for as std::int64_t; NULL or another
// type yields the fallback.
template <typename T>
T Column(const SqlValue& value, T fallback) {
    const auto* held = std::get_if<T>(&value);
    return held ? *held : fallback;
}

}  // namespace

// SQLite assigns the id. The text from UtcNow() is a temporary that lives until Execute() returns,
// which matters because texts are bound without being copied.
void EventLog::Append(const std::string& kind, int level, const std::string& flags) {
    save_.Execute("INSERT INTO events (time, kind, level, flags) VALUES (?1, ?2, ?3, ?4)",
                  {UtcNow(), kind, std::int64_t{level}, flags});
}

// Ordering by id keeps the order of writing even if the clock was set back. A failed query gives
// an empty list, just as an empty log does.
std::vector<EventRow> EventLog::All() const {
    std::vector<EventRow> events;
    for (const SqlRow& row : save_.Query("SELECT id, time, kind, level, flags FROM events ORDER BY id")) {
        EventRow& event = events.emplace_back();
        event.id = Column<std::int64_t>(row[0], 0);
        event.time = Column<std::string>(row[1], "");
        event.kind = Column<std::string>(row[2], "");
        event.level = static_cast<int>(Column<std::int64_t>(row[3], 0));
        event.flags = Column<std::string>(row[4], "");
    }
    return events;
}

}  // namespace swish
