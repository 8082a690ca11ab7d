// src/platform/store/save_database.cpp: opening, checking, moving aside and falling back.
#include "platform/store/save_database.h"

#include <fcntl.h>
#include <pwd.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>

#include "platform/store/browser_storage.h"

namespace swish {

namespace {

namespace fs = std::filesystem;

// How long a write waits for another copy of the game that holds the file's lock, in ms.
constexpr int kBusyTimeoutMs = 2000;

// Opens a connection. Unless told otherwise, SQLite counts the memory it holds
// under one lock for the whole process: with a game on every balance worker,
// that lock was the busiest thing in the program. Nothing reads the count.
int OpenConnection(const char* name, sqlite3** connection, int flags) {
    static const bool configured = [] {
        sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);  // refused, harmlessly, once SQLite is running
        return true;
    }();
    (void)configured;
    return sqlite3_open_v2(name, connection, flags, nullptr);
}

// Stamped in the file header so that a save is told apart from any other SQLite file:
// 'SWSH' read as a big-endian 32-bit number. Pragmas take no parameters, so the same
// numbers are written out in kCreateSchema below.
constexpr std::int64_t kApplicationId = 0x53575348;
constexpr std::int64_t kSchemaVersion = 1;

// A fresh save: the stamp and both tables, in one transaction.
//  entries: one row per (key, type); an integer and a string under one key are two rows.
//  events:  the publisher's notices, oldest first.
constexpr const char* kCreateSchema =
    "BEGIN IMMEDIATE;"
    "PRAGMA application_id = 1398231880;"
    "PRAGMA user_version = 1;"
    "CREATE TABLE entries("
    "  key TEXT NOT NULL,"
    "  is_string INTEGER NOT NULL CHECK (is_string IN (0, 1)),"
    "  int_value INTEGER,"
    "  string_value TEXT,"
    "  PRIMARY KEY (key, is_string)"
    ") WITHOUT ROWID;"
    "CREATE TABLE events("
    "  id INTEGER PRIMARY KEY,"
    "  time TEXT NOT NULL,"
    "  kind TEXT NOT NULL,"
    "  level INTEGER NOT NULL,"
    "  flags TEXT NOT NULL"
    ");"
    "COMMIT;";
static_assert(kApplicationId == 1398231880, "kCreateSchema stamps this number");

// A file that says it is a save must have these columns; preparing the probes checks it.
constexpr std::array<const char*, 2> kSchemaProbes = {
    "SELECT key, is_string, int_value, string_value FROM entries LIMIT 0",
    "SELECT id, time, kind, level, flags FROM events LIMIT 0",
};

// The damaged file's companions, moved along with it so that the pair still opens together.
constexpr std::array<const char*, 3> kCompanionSuffixes = {"-wal", "-shm", "-journal"};

// Errors that mean the file's bytes are not a save (as opposed to the place refusing us).
bool IsDamage(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// Errors of the file or the disk under it: a write that meets one moves the save to memory.
// Anything else (a bad statement, a value too big) is the caller's and changes nothing.
bool IsFileTrouble(int code) {
    switch (code & 0xff) {
        case SQLITE_FULL: case SQLITE_IOERR: case SQLITE_READONLY: case SQLITE_CANTOPEN:
        case SQLITE_BUSY: case SQLITE_LOCKED: case SQLITE_PERM: case SQLITE_NOLFS:
        case SQLITE_PROTOCOL: case SQLITE_NOTADB: case SQLITE_CORRUPT:
            return true;
        default:
            return false;
    }
}

// A notice is one line: SQLite's multi-line reports are joined, its "in database main" banner dropped.
std::string OneLine(std::string text) {
    constexpr std::string_view banner = "*** in database main ***\n";
    if (text.compare(0, banner.size(), banner) == 0) text.erase(0, banner.size());
    for (char& c : text) {
        if (c == '\n' || c == '\r') c = ' ';
    }
    return text;
}

// Runs a fixed statement and reads its first column of the first row as text.
int ReadText(sqlite3* connection, const char* sql, std::string& text) {
    sqlite3_stmt* statement = nullptr;
    int code = sqlite3_prepare_v2(connection, sql, -1, &statement, nullptr);
    if (code == SQLITE_OK) {
        code = sqlite3_step(statement);
        if (code == SQLITE_ROW) {
            const unsigned char* value = sqlite3_column_text(statement, 0);
            text = value ? reinterpret_cast<const char*>(value) : "";
            code = SQLITE_OK;
        }
    }
    sqlite3_finalize(statement);
    return code == SQLITE_DONE ? SQLITE_OK : code;
}

int ReadInteger(sqlite3* connection, const char* sql, std::int64_t& value) {
    sqlite3_stmt* statement = nullptr;
    int code = sqlite3_prepare_v2(connection, sql, -1, &statement, nullptr);
    if (code == SQLITE_OK) {
        code = sqlite3_step(statement);
        if (code == SQLITE_ROW) {
            value = sqlite3_column_int64(statement, 0);
            code = SQLITE_OK;
        }
    }
    sqlite3_finalize(statement);
    return code == SQLITE_DONE ? SQLITE_OK : code;
}

// Now in UTC, e.g. 20261223T143000Z, for the name of a moved-aside file.
std::string CompactUtcStamp() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

// SQLite files begin with this text (16 bytes with its terminating zero) in a 100-byte header.
constexpr char kSqliteMagic[] = "SQLite format 3";
constexpr std::size_t kSqliteHeaderSize = 100;

// Looks at the first bytes before SQLite does. A file that is plainly not a database is not
// handed to SQLite at all, so neither it nor its companions are touched before they are moved.
bool LooksLikeDatabase(const std::string& path, std::uintmax_t size, std::string& reason) {
    if (size == 0) return true;   // left by a crash right after creating it: a fresh save
    char header[kSqliteHeaderSize] = {};
    std::FILE* file = std::fopen(path.c_str(), "rb");
    const std::size_t got = file ? std::fread(header, 1, sizeof header, file) : 0;
    if (file) std::fclose(file);
    if (!file) return true;       // unreadable: SQLite gives the precise error
    if (std::memcmp(header, kSqliteMagic, std::min(got, sizeof kSqliteMagic)) != 0) {
        reason = "it is not an SQLite database";
        return false;
    }
    if (got < kSqliteHeaderSize) {
        reason = "it is cut short, at " + std::to_string(got) + " bytes";
        return false;
    }
    return true;
}

// Moves a damaged save and its companions to `<path>.damaged-<time>`. A companion that cannot
// be moved is deleted, because a fresh save would otherwise replay the old file's WAL pages.
bool MoveAside(const std::string& path, std::string& moved, std::string& error) {
    const std::string base = path + ".damaged-" + CompactUtcStamp();
    std::error_code ec;
    moved = base;
    for (int n = 2; fs::exists(moved, ec) || fs::exists(moved + "-wal", ec); ++n) {
        moved = base + "-" + std::to_string(n);   // damaged twice within one second
    }
    fs::rename(path, moved, ec);
    if (ec) {
        error = "cannot move it to " + moved + ": " + ec.message();
        return false;
    }
    for (const char* suffix : kCompanionSuffixes) {
        const std::string companion = path + suffix;
        if (!fs::exists(fs::symlink_status(companion, ec))) continue;
        fs::rename(companion, moved + suffix, ec);
        if (ec && !fs::remove(companion, ec)) {
            error = "cannot move or delete " + companion + ": " + ec.message();
            return false;
        }
    }
    return true;
}

// Opens a save that cannot be written, only to copy it. A save in WAL mode needs its -shm
// companion even to be read; in a read-only folder that cannot be made, so the file is then
// read as an unchanging one (what a clean exit left in it, without any WAL left by a crash).
sqlite3* OpenForReading(const std::string& path) {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) return nullptr;  // a pipe would block, a device is no save
    std::string uri = "file:";
    for (const char c : path) {
        if (c == '%' || c == '?' || c == '#') {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", static_cast<unsigned char>(c));
            uri += escaped;
        } else {
            uri += c;
        }
    }
    for (const std::string& name : {uri, uri + "?immutable=1"}) {
        sqlite3* connection = nullptr;
        std::int64_t objects = 0;
        if (OpenConnection(name.c_str(), &connection, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI) == SQLITE_OK &&
            ReadInteger(connection, "SELECT count(*) FROM sqlite_master", objects) == SQLITE_OK) {
            return connection;
        }
        sqlite3_close(connection);
    }
    return nullptr;
}

// A new file's name lives in its folder: sync the folder too, so the save survives a power cut
// right after it was made, not only a crash of the game.
void SyncFolderOf(const std::string& path) {
    const fs::path parent = fs::path(path).parent_path();
    const int folder = open(parent.empty() ? "." : parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0) return;
    fsync(folder);
    close(folder);
}

}  // namespace

SaveDatabase::SaveDatabase(std::string path, std::ostream& messages, SaveKind kind)
    : path_(std::move(path)), messages_(&messages), kind_(kind) {}

SaveDatabase::~SaveDatabase() {
    CloseConnection();
    if (lockFd_ >= 0) close(lockFd_);  // the lock goes last, once everything is written
}

std::unique_ptr<SaveDatabase> SaveDatabase::OpenInMemory(std::ostream& messages) {
    std::unique_ptr<SaveDatabase> save(new SaveDatabase("", messages, SaveKind::Scratch));
    save->SwitchToMemory(nullptr);
    return save;
}

std::unique_ptr<SaveDatabase> SaveDatabase::OpenReadOnly(const std::string& path, std::string& error) {
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    if (!fs::exists(status)) return OpenInMemory();  // nothing saved yet
    if (!fs::is_regular_file(status)) {
        error = "it is not a file";
        return nullptr;
    }
    if (!LooksLikeDatabase(path, fs::file_size(path, ec), error)) return nullptr;
    sqlite3* file = OpenForReading(path);
    if (!file) {
        error = "it cannot be read";
        return nullptr;
    }
    std::unique_ptr<SaveDatabase> save(new SaveDatabase(path, std::cerr, SaveKind::Scratch));
    const Outcome outcome = PrepareSchema(file, Use::Reading, error);
    if (outcome == Outcome::Ready) save->SwitchToMemory(file);
    sqlite3_close(file);
    if (outcome != Outcome::Ready) return nullptr;
    return save;
}

void SaveDatabase::Lock() {
    if (kind_ != SaveKind::Player || lockFd_ >= 0) return;
    std::error_code ec;
    fs::path target = fs::weakly_canonical(path_, ec);  // two names of one file share one lock
    if (ec) target = path_;
    const std::string lockPath = target.string() + ".lock";
    const int fd = open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) return;  // a place where nothing can be made: the save ends up in memory anyway
    if (flock(fd, LOCK_EX | LOCK_NB) == 0) {
        lockFd_ = fd;
        return;
    }
    const int why = errno;
    close(fd);
    if (why == EWOULDBLOCK)
        throw SaveInUseError("the save file " + path_ + " is in use by another game; close that one first, "
                             "or play on another save with --save");
}

std::unique_ptr<SaveDatabase> SaveDatabase::Open(const std::string& path, std::ostream& messages, SaveKind kind) {
    std::unique_ptr<SaveDatabase> save(new SaveDatabase(path, messages, kind));
    std::string reason;
    Outcome outcome = save->OpenFile(reason);
    if (outcome == Outcome::Ready) return save;

    bool damaged = false;
    if (outcome == Outcome::Damaged) {
        damaged = true;
        save->CloseConnection();
        std::string moved, error;
        if (MoveAside(path, moved, error)) {
            messages << "swishline: the save file " << path << " is damaged (" << reason << "); it was moved to "
                     << moved << " and the game starts from defaults\n";
            outcome = save->OpenFile(reason);
            BrowserStorage::Flush();  // the move and the fresh save, kept in the browser too
            if (outcome == Outcome::Ready) return save;
        } else {
            reason += "; " + error;
        }
    }

    // The place refuses us. Keep what the file holds when it can at least be read, so that a
    // save on a read-only medium still shows the player's progress.
    save->CloseConnection();
    sqlite3* readable = damaged ? nullptr : OpenForReading(path);
    const bool kept = save->SwitchToMemory(readable);
    sqlite3_close(readable);
    messages << "swishline: cannot use the save file " << path << " (" << reason << "); "
             << (kept ? "the saved progress was read, but new " : "the game starts from defaults; ")
             << "progress is kept in memory only and is lost when the game closes\n";
    return save;
}

std::string SaveDatabase::DefaultPath() {
    // An XDG folder must be absolute; a relative one is to be ignored.
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    if (dataHome && dataHome[0] == '/') return std::string(dataHome) + "/swishline/save.db";

    std::string home;
    if (const char* fromEnvironment = std::getenv("HOME"); fromEnvironment && fromEnvironment[0] != '\0') {
        home = fromEnvironment;
    } else {
        passwd entry{};
        passwd* found = nullptr;
        std::array<char, 4096> buffer{};
        if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir) {
            home = found->pw_dir;
        }
    }
    if (home.empty()) return ".local/share/swishline/save.db";   // no home at all: the current folder
    return home + "/.local/share/swishline/save.db";
}

SaveDatabase::Outcome SaveDatabase::OpenFile(std::string& reason) {
    if (path_.empty()) {
        reason = "no file name was given";
        return Outcome::Unwritable;
    }
    const fs::path file(path_);
    std::error_code ec;
    if (file.has_parent_path()) {
        fs::create_directories(file.parent_path(), ec);
        if (ec) {
            reason = "cannot create the folder " + file.parent_path().string() + ": " + ec.message();
            return Outcome::Unwritable;
        }
    }
    if (fs::is_directory(file, ec)) {
        reason = "it is a folder";
        return Outcome::Unwritable;
    }
    // A pipe would block the game in open(), and a device is nobody's save to move aside.
    if (const fs::file_status status = fs::status(file, ec); fs::exists(status) && !fs::is_regular_file(status)) {
        reason = "it is not a regular file";
        return Outcome::Unwritable;
    }
    Lock();
    const bool fresh = !fs::exists(file, ec);
    if (!fresh && !LooksLikeDatabase(path_, fs::file_size(file, ec), reason)) return Outcome::Damaged;

    sqlite3* connection = nullptr;
    const int code = OpenConnection(path_.c_str(), &connection, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    if (code != SQLITE_OK) {
        reason = connection ? sqlite3_errmsg(connection) : sqlite3_errstr(code);
        sqlite3_close(connection);
        return Outcome::Unwritable;
    }
    sqlite3_extended_result_codes(connection, 1);
    sqlite3_busy_timeout(connection, kBusyTimeoutMs);
    connection_ = connection;
    inMemory_ = false;

    const Outcome outcome =
        PrepareSchema(connection, kind_ == SaveKind::Player ? Use::PlayerFile : Use::ScratchFile, reason);
    if (outcome == Outcome::Ready && fresh && kind_ == SaveKind::Player) SyncFolderOf(path_);
    return outcome;
}

SaveDatabase::Outcome SaveDatabase::PrepareSchema(sqlite3* connection, Use use, std::string& reason) {
    const auto failed = [&](int code) {
        reason = sqlite3_errmsg(connection);
        return IsDamage(code) ? Outcome::Damaged : Outcome::Unwritable;
    };
    int code = SQLITE_OK;

    // A save is a few pages, so the full page check costs next to nothing at start-up and
    // catches a file cut short or overwritten in the middle. Everything up to the verdict only
    // reads: a file that turns out not to be ours is moved aside exactly as it was found.
    std::string verdict;
    if ((code = ReadText(connection, "PRAGMA quick_check", verdict)) != SQLITE_OK) return failed(code);
    if (verdict != "ok") {
        reason = "it failed the integrity check: " + OneLine(verdict);
        return Outcome::Damaged;
    }
    if (use != Use::Reading && sqlite3_db_readonly(connection, "main") == 1) {
        reason = "the file is read-only";
        return Outcome::Unwritable;
    }

    std::int64_t objects = 0, applicationId = 0, version = 0;
    if ((code = ReadInteger(connection, "SELECT count(*) FROM sqlite_master", objects)) != SQLITE_OK) return failed(code);
    if ((code = ReadInteger(connection, "PRAGMA application_id", applicationId)) != SQLITE_OK) return failed(code);
    if ((code = ReadInteger(connection, "PRAGMA user_version", version)) != SQLITE_OK) return failed(code);
    // A file with tables must be a save of this format, with the columns the game reads.
    if (objects > 0) {
        if (applicationId != kApplicationId) {
            reason = "it is an SQLite file, but not a Swishline save";
            return Outcome::Damaged;
        }
        if (version != kSchemaVersion) {
            reason = "it is in save format " + std::to_string(version) + ", this game reads format " +
                     std::to_string(kSchemaVersion);
            return Outcome::Damaged;
        }
        for (const char* probe : kSchemaProbes) {
            sqlite3_stmt* statement = nullptr;
            code = sqlite3_prepare_v2(connection, probe, -1, &statement, nullptr);
            sqlite3_finalize(statement);
            if (code == SQLITE_ERROR) {
                reason = std::string("its tables are not a save's (") + sqlite3_errmsg(connection) + ")";
                return Outcome::Damaged;
            }
            if (code != SQLITE_OK) return failed(code);
        }
    }

    if (use == Use::Reading) return Outcome::Ready;  // an empty file reads as an empty save

    // WAL with a full sync on every commit: a write that returned is on disk, and a crash in
    // the middle of one leaves the previous state intact. A scratch save skips the syncs: it
    // is thrown away with the run, and a sync per write would be most of its cost.
    if (use == Use::PlayerFile || use == Use::ScratchFile) {
        if ((code = sqlite3_exec(connection, "PRAGMA journal_mode = WAL", nullptr, nullptr, nullptr)) != SQLITE_OK) {
            return failed(code);
        }
        const char* sync = use == Use::PlayerFile ? "PRAGMA synchronous = FULL" : "PRAGMA synchronous = OFF";
        if ((code = sqlite3_exec(connection, sync, nullptr, nullptr, nullptr)) != SQLITE_OK) {
            return failed(code);
        }
    }
    if (objects == 0) {
        if ((code = sqlite3_exec(connection, kCreateSchema, nullptr, nullptr, nullptr)) != SQLITE_OK) {
            const Outcome outcome = failed(code);
            sqlite3_exec(connection, "ROLLBACK", nullptr, nullptr, nullptr);
            return outcome;
        }
    }

    return Outcome::Ready;
}

bool SaveDatabase::SwitchToMemory(sqlite3* source) {
    const auto openEmpty = [](sqlite3*& memory) {
        sqlite3_close(memory);
        memory = nullptr;
        if (OpenConnection(":memory:", &memory, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE) != SQLITE_OK) {
            sqlite3_close(memory);
            memory = nullptr;
        }
    };

    sqlite3* memory = nullptr;
    openEmpty(memory);
    bool copied = false;
    std::string ignored;
    if (memory && source) {
        // The copy goes through SQLite's own reader, so it includes what is still in the WAL.
        if (sqlite3_backup* backup = sqlite3_backup_init(memory, "main", source, "main")) {
            copied = sqlite3_backup_step(backup, -1) == SQLITE_DONE;
            copied = sqlite3_backup_finish(backup) == SQLITE_OK && copied;
        }
        copied = copied && PrepareSchema(memory, Use::Memory, ignored) == Outcome::Ready;
    }
    if (memory && !copied) {
        openEmpty(memory);
        if (memory && PrepareSchema(memory, Use::Memory, ignored) != Outcome::Ready) openEmpty(memory);
    }
    if (memory) sqlite3_extended_result_codes(memory, 1);

    CloseConnection();
    connection_ = memory;
    inMemory_ = true;
    return copied;
}

void SaveDatabase::CloseConnection() {
    for (auto& [sql, statement] : statements_) sqlite3_finalize(statement);
    statements_.clear();
    sqlite3_close_v2(connection_);
    connection_ = nullptr;
}

bool SaveDatabase::Execute(const char* sql, std::initializer_list<SqlParameter> parameters) {
    const int code = Run(sql, parameters, nullptr);
    if (code == SQLITE_DONE) {
        if (!inMemory_) BrowserStorage::Flush();
        return true;
    }
    if (inMemory_ || !IsFileTrouble(code)) return false;

    // The file stopped taking writes (disk full, the medium went away...). Carry on in memory
    // with everything saved so far, tell the player once, and do this write there.
    SwitchToMemory(connection_);
    *messages_ << "swishline: writing the save file " << path_ << " failed (" << sqlite3_errstr(code)
               << "); from now on progress is kept in memory only and is lost when the game closes\n";
    return Run(sql, parameters, nullptr) == SQLITE_DONE;
}

std::vector<SqlRow> SaveDatabase::Query(const char* sql, std::initializer_list<SqlParameter> parameters) {
    std::vector<SqlRow> rows;
    if (Run(sql, parameters, &rows) != SQLITE_DONE) rows.clear();
    return rows;
}

int SaveDatabase::Run(const char* sql, std::initializer_list<SqlParameter> parameters, std::vector<SqlRow>* rows) {
    if (!connection_) return SQLITE_CANTOPEN;

    // The game runs the same few statements over and over: prepare each once per connection.
    sqlite3_stmt* statement = nullptr;
    if (const auto cached = statements_.find(sql); cached != statements_.end()) {
        statement = cached->second;
    } else {
        const int code = sqlite3_prepare_v3(connection_, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr);
        if (code != SQLITE_OK) {
            sqlite3_finalize(statement);
            return code;
        }
        statements_.emplace(sql, statement);
    }

    int code = SQLITE_OK;
    int index = 1;
    for (const SqlParameter& parameter : parameters) {
        if (const auto* number = std::get_if<std::int64_t>(&parameter)) {
            code = sqlite3_bind_int64(statement, index, *number);
        } else {
            // An empty view may carry no pointer, which SQLite would bind as NULL.
            const std::string_view text = std::get<std::string_view>(parameter);
            code = sqlite3_bind_text64(statement, index, text.data() ? text.data() : "", text.size(),
                                       SQLITE_STATIC, SQLITE_UTF8);
        }
        if (code != SQLITE_OK) break;
        ++index;
    }

    if (code == SQLITE_OK) {
        while ((code = sqlite3_step(statement)) == SQLITE_ROW) {
            if (!rows) continue;
            SqlRow& row = rows->emplace_back();
            const int columns = sqlite3_column_count(statement);
            row.reserve(static_cast<std::size_t>(columns));
            for (int column = 0; column < columns; ++column) {
                switch (sqlite3_column_type(statement, column)) {
                    case SQLITE_NULL:
                        row.emplace_back(std::monostate{});
                        break;
                    case SQLITE_INTEGER:
                        row.emplace_back(static_cast<std::int64_t>(sqlite3_column_int64(statement, column)));
                        break;
                    case SQLITE_FLOAT:
                        row.emplace_back(sqlite3_column_double(statement, column));
                        break;
                    default: {
                        const auto* bytes = static_cast<const char*>(sqlite3_column_blob(statement, column));
                        const int size = sqlite3_column_bytes(statement, column);
                        row.emplace_back(std::string(bytes ? bytes : "", static_cast<std::size_t>(size)));
                        break;
                    }
                }
            }
        }
    }
    // The bound texts belong to the caller: let go of them before returning.
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return code;
}

}  // namespace swish
