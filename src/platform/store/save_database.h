// src/platform/store/save_database.h: the save file, one SQLite connection.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <iostream>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

// SQLite's handles, declared here so that nobody who includes this header sees SQLite itself.
struct sqlite3;
struct sqlite3_stmt;

namespace swish {

// A value bound to a statement parameter: an integer or a text.
using SqlParameter = std::variant<std::int64_t, std::string_view>;

// A value read from a result column: NULL, an integer, a real or a text (blobs read as text).
using SqlValue = std::variant<std::monostate, std::int64_t, double, std::string>;
using SqlRow = std::vector<SqlValue>;

// Whose save a file is. The player's own keeps every promise below and is held by one game
// at a time. A scratch save (a replay's, a balance match's) outlives nothing: its writes are not
// synced to disk one by one, and nobody else ever opens it, so it takes no lock.
enum class SaveKind { Player, Scratch };

// Another game has the player's save open. what() is one line naming the file.
class SaveInUseError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The player's save: an SQLite file that holds the key-value store and the event log.
//
// Opening fails only when another game holds the save (SaveInUseError). A damaged file is moved
// aside and a fresh save begins; a place that cannot be written turns into a save in memory for
// this run. Either way one line on the message stream says what happened, and the game goes on.
//
// One game per save: the player's save is held with an exclusive lock on `<file>.lock` beside it
// for as long as it is open. The lock goes with the process, however it ends.
//
// Every write is one committed transaction on a file in WAL mode with synchronous=FULL, so
// it is on disk when the call returns. Use from one thread.
class SaveDatabase {
public:
    // Opens (or creates) the save at `path`. Never fails for a bad file or place; throws
    // SaveInUseError when another game holds the player's save. `messages` receives the
    // one-line notices and must outlive the database.
    static std::unique_ptr<SaveDatabase> Open(const std::string& path, std::ostream& messages = std::cerr,
                                              SaveKind kind = SaveKind::Player);

    // A fresh, empty save that lives in memory only: for runs that must not touch any file.
    static std::unique_ptr<SaveDatabase> OpenInMemory(std::ostream& messages = std::cerr);

    // Reads the save at `path` without changing anything on disk: no lock, no folder, no file
    // made, nothing moved aside (what --save-dump needs, also while a game plays on the file).
    // The rows are read into memory. A file that is not there reads as an empty save; a damaged
    // or unreadable one gives nullptr and the reason in `error`.
    static std::unique_ptr<SaveDatabase> OpenReadOnly(const std::string& path, std::string& error);

    // $XDG_DATA_HOME/swishline/save.db, else $HOME/.local/share/swishline/save.db.
    static std::string DefaultPath();

    ~SaveDatabase();
    SaveDatabase(const SaveDatabase&) = delete;
    SaveDatabase& operator=(const SaveDatabase&) = delete;

    // True when the save lives in memory only (the file could not be used or stopped taking writes).
    bool inMemory() const { return inMemory_; }

    // The file this save was opened for (kept also after falling back to memory).
    const std::string& path() const { return path_; }

    // Runs one statement that changes the save, as its own committed transaction. `sql` is a
    // fixed text; values go in through `?1`, `?2`... only. When the file refuses the write (disk
    // full, I/O error, gone read-only) the save moves to memory, says so once and retries there.
    // Returns false only when even that failed.
    bool Execute(const char* sql, std::initializer_list<SqlParameter> parameters = {});

    // Runs one statement that reads; returns its rows, or no rows when it failed.
    std::vector<SqlRow> Query(const char* sql, std::initializer_list<SqlParameter> parameters = {});

private:
    enum class Outcome { Ready, Damaged, Unwritable };
    // What a connection is used as, which decides how it is readied.
    enum class Use { PlayerFile, ScratchFile, Memory, Reading };

    SaveDatabase(std::string path, std::ostream& messages, SaveKind kind);

    // Opens the file at path_ and readies its tables; `reason` says why when it did not work.
    Outcome OpenFile(std::string& reason);
    // Takes the one-game lock of a player's save; throws SaveInUseError when another game has it.
    void Lock();
    // Checks the save's format on `connection` (creating the tables in a fresh one, unless it is
    // only read).
    static Outcome PrepareSchema(sqlite3* connection, Use use, std::string& reason);
    // Carries on in memory with a copy of `source` (may be the current connection, or none).
    // Returns whether the copy worked; without one the save in memory starts empty.
    bool SwitchToMemory(sqlite3* source);
    void CloseConnection();

    // Prepares (once, then from the cache), binds, steps to the end; rows go to `rows` when given.
    int Run(const char* sql, std::initializer_list<SqlParameter> parameters, std::vector<SqlRow>* rows);

    std::string path_;
    std::ostream* messages_;
    SaveKind kind_;
    int lockFd_ = -1;               // the open lock file of a player's save
    sqlite3* connection_ = nullptr;
    bool inMemory_ = false;         // once true it stays true, so the notice comes once per run
    std::unordered_map<std::string, sqlite3_stmt*> statements_;
};

}  // namespace swish
