// src/platform/store/store.h: the key-value store of integers and strings.
#pragma once

#include <iosfwd>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/store/save_database.h"

namespace swish {

// One stored value, as `--save-dump` lists it.
struct StoreEntry {
    std::string key;
    bool isString = false;
    int intValue = 0;           // when !isString
    std::string stringValue;    // when isString
};

// The sound values of one stored integer. A stored value outside [min, max] reads as the
// nearest end; one that is no whole number at all (a text, a real, NULL) reads as `fallback`.
struct IntRule {
    std::string_view key;
    int min, max, fallback;
};

// The sound values of one stored string: 1 to `mostCharacters` characters, no control
// characters; anything else reads as `fallback`.
struct TextRule {
    std::string_view key;
    std::size_t mostCharacters;
    std::string_view fallback;
};

// Integers and strings by key, kept in the save. An integer and a string under the same key are
// two separate entries. Keys are case-sensitive. Every Set is its own committed transaction, so
// it is on disk when the call returns.
class Store {
public:
    explicit Store(SaveDatabase& save) : save_(save) {}

    // Holds reads of these keys to their rules (the tables must outlive the store). A value read
    // against its rule gets one line on `messages`, once per key and run:
    // "<save>: Score: holds 250, outside 0 to 99; read as 99". Keys without a rule read as stored.
    void SetRules(std::span<const IntRule> ints, std::span<const TextRule> texts, std::ostream& messages);

    // True when an integer or a string is stored under `key`.
    bool HasKey(const std::string& key) const;

    // The integer under `key` (held to its rule), or `defaultValue` when there is none (a string
    // does not count).
    int GetInt(const std::string& key, int defaultValue = 0) const;
    void SetInt(const std::string& key, int value);

    // The string under `key` (held to its rule), or `defaultValue` when there is none (an
    // integer does not count).
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
    void SetString(const std::string& key, const std::string& value);

    // Removes both the integer and the string under `key`.
    void DeleteKey(const std::string& key);
    // Removes every entry (the event log is not part of the store and stays).
    void DeleteAll();

    // Every entry, sorted by key (byte order); under one key the integer comes first.
    std::vector<StoreEntry> Entries() const;

private:
    // Says once per key that a stored value was read against its rule.
    void Notice(const std::string& key, const std::string& what) const;

    SaveDatabase& save_;
    std::span<const IntRule> intRules_;
    std::span<const TextRule> textRules_;
    std::ostream* messages_ = nullptr;
    mutable std::set<std::string> noticed_;
};

}  // namespace swish
