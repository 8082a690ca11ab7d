#pragma once
// The behaviours' view of the save store: the one store of the running game
// (kept in the engine context of the calling thread).
//
//     int level = Prefs::GetInt("Level");
//     Prefs::SetInt("Loop", 1);
//
// Every write is durable when the call returns. The app (or a test) installs
// the store with Prefs::Use before any behaviour runs.

#include <string>

#include "platform/context/engine_context.h"
#include "platform/store/store.h"

namespace swish {

class Prefs {
public:
    static void Use(Store* store) { EngineContext::Current().store = store; }
    static Store& store();

    static bool HasKey(const std::string& key) { return store().HasKey(key); }
    static int GetInt(const std::string& key, int defaultValue = 0) { return store().GetInt(key, defaultValue); }
    static void SetInt(const std::string& key, int value) { store().SetInt(key, value); }
    static std::string GetString(const std::string& key, const std::string& defaultValue = "") {
        return store().GetString(key, defaultValue);
    }
    static void SetString(const std::string& key, const std::string& value) { store().SetString(key, value); }
    static void DeleteKey(const std::string& key) { store().DeleteKey(key); }
    static void DeleteAll() { store().DeleteAll(); }
};

}  // namespace swish
