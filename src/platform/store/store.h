// src/platform/store/store.h: the key-value store of integers and strings.
#pragma once

#include <string>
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

// Integers and strings by key, kept in the save. An integer and a string under the same key are
// two separate entries. Keys are case-sensitive. Every Set is its own committed transaction, so
// it is on disk when the call returns.
class Store {
public:
    explicit Store(SaveDatabase& save) : save_(save) {}

    // True when an integer or a string is stored under `key`.
    bool HasKey(const std::string& key) const;

    // The integer under `key`, or `defaultValue` when there is none (a string does not count).
    int GetInt(const std::string& key, int defaultValue = 0) const;
    void SetInt(const std::string& key, int value);

    // The string under `key`, or `defaultValue` when there is none (an integer does not count).
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
    void SetString(const std::string& key, const std::string& value);

    // Removes both the integer and the string under `key`.
    void DeleteKey(const std::string& key);
    // Removes every entry (the event log is not part of the store and stays).
    void DeleteAll();

    // Every entry, sorted by key (byte order); under one key the integer comes first.
    std::vector<StoreEntry> Entries() const;

private:
    SaveDatabase& save_;
};

}  // namespace swish
