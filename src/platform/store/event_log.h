// src/platform/store/event_log.h: the publisher's notices, kept in the save.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/store/save_database.h"

namespace swish {

// One logged notice.
struct EventRow {
    std::int64_t id = 0;    // grows with every notice, so it gives their order
    std::string time;       // UTC, ISO-8601 with milliseconds, e.g. 2026-12-23T14:30:00.250Z
    std::string kind;       // e.g. "game_started", "level_finished"
    int level = 0;
    std::string flags;
};

// The table of notices that the publisher services write (game started, level finished).
// Each Append is its own committed transaction.
class EventLog {
public:
    explicit EventLog(SaveDatabase& save) : save_(save) {}

    // Logs a notice stamped with the current UTC time.
    void Append(const std::string& kind, int level, const std::string& flags);

    // Every notice, oldest first.
    std::vector<EventRow> All() const;

private:
    SaveDatabase& save_;
};

}  // namespace swish
