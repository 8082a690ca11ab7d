// src/platform/store/store.cpp: the store's statements on the entries table.
#include "platform/store/store.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace swish {

namespace {

// Values are 32-bit; a number edited into the file by hand beyond that range is clamped.
int ToInt(const SqlValue& value, int fallback) {
    const auto* number = std::get_if<std::int64_t>(&value);
    if (!number) return fallback;
    return static_cast<int>(std::clamp<std::int64_t>(*number, std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max()));
}

std::string ToString(const SqlValue& value, const std::string& fallback) {
    const auto* text = std::get_if<std::string>(&value);
    return text ? *text : fallback;
}

}  // namespace

bool Store::HasKey(const std::string& key) const {
    return !save_.Query("SELECT 1 FROM entries WHERE key = ?1 LIMIT 1", {key}).empty();
}

int Store::GetInt(const std::string& key, int defaultValue) const {
    const auto rows = save_.Query("SELECT int_value FROM entries WHERE key = ?1 AND is_string = 0", {key});
    return rows.empty() ? defaultValue : ToInt(rows.front().front(), defaultValue);
}

void Store::SetInt(const std::string& key, int value) {
    save_.Execute(
        "INSERT INTO entries (key, is_string, int_value, string_value) VALUES (?1, 0, ?2, NULL) "
        "ON CONFLICT (key, is_string) DO UPDATE SET int_value = excluded.int_value",
        {key, std::int64_t{value}});
}

std::string Store::GetString(const std::string& key, const std::string& defaultValue) const {
    const auto rows = save_.Query("SELECT string_value FROM entries WHERE key = ?1 AND is_string = 1", {key});
    return rows.empty() ? defaultValue : ToString(rows.front().front(), defaultValue);
}

void Store::SetString(const std::string& key, const std::string& value) {
    save_.Execute(
        "INSERT INTO entries (key, is_string, int_value, string_value) VALUES (?1, 1, NULL, ?2) "
        "ON CONFLICT (key, is_string) DO UPDATE SET string_value = excluded.string_value",
        {key, value});
}

void Store::DeleteKey(const std::string& key) {
    save_.Execute("DELETE FROM entries WHERE key = ?1", {key});
}

void Store::DeleteAll() {
    save_.Execute("DELETE FROM entries");
}

std::vector<StoreEntry> Store::Entries() const {
    std::vector<StoreEntry> entries;
    for (const SqlRow& row :
         save_.Query("SELECT key, is_string, int_value, string_value FROM entries ORDER BY key, is_string")) {
        StoreEntry& entry = entries.emplace_back();
        entry.key = ToString(row[0], "");
        entry.isString = ToInt(row[1], 0) != 0;
        if (entry.isString) {
            entry.stringValue = ToString(row[3], "");
        } else {
            entry.intValue = ToInt(row[2], 0);
        }
    }
    return entries;
}

}  // namespace swish
