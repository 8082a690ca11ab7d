// The save file itself: durability across a killed process, damaged files moved aside, places that
// cannot be written (at start and in the middle of a run), and where the save lives by default.
#include "platform/store/save_database.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <ctime>
#include <functional>
#include <regex>
#include <sstream>

#include "platform/store/event_log.h"
#include "platform/store/save_folder.h"
#include "platform/store/store.h"

namespace swish {
namespace {

namespace fs = std::filesystem;
using testing::CountLines;
using testing::ReadBytes;
using testing::SaveFolder;
using testing::WriteBytes;

// Runs `body` in a child process and returns its wait status. The child never returns into the
// test framework: it ends with body's result as exit code (or however body ends it).
int RunInChild(const std::function<int()>& body) {
    const pid_t child = fork();
    if (child == 0) _exit(body());
    int status = 0;
    waitpid(child, &status, 0);
    return status;
}

// Builds a file with SQLite directly, as another program (or an older mistake) would have left it.
void MakeDatabase(const std::string& path, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

std::string UtcStampNow() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

TEST(SaveDatabaseTest, AWriteThatReturnedSurvivesTheProcessBeingKilled) {
    SaveFolder folder;
    const std::string path = folder.File("deep/er/save.db");   // the folders do not exist yet

    const int status = RunInChild([&] {
        std::ostringstream quiet;
        auto save = SaveDatabase::Open(path, quiet);
        Store store(*save);
        for (int coins = 1; coins <= 40; ++coins) store.SetInt("coins", coins);
        store.SetString("skin", "flame");
        EventLog(*save).Append("level_finished", 2, "won");
        kill(getpid(), SIGKILL);   // no destructor, no close, no checkpoint
        return 0;
    });
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child status " << status;
    EXPECT_TRUE(fs::exists(path + "-wal")) << "the killed process never closed the file";

    std::ostringstream messages;
    auto save = SaveDatabase::Open(path, messages);
    ASSERT_FALSE(save->inMemory()) << messages.str();
    Store store(*save);
    EXPECT_EQ(store.GetInt("coins"), 40);
    EXPECT_EQ(store.GetString("skin"), "flame");
    ASSERT_EQ(EventLog(*save).All().size(), 1u);
    EXPECT_EQ(messages.str(), "");

    // The crash above shows that nothing waits in the process; the settings below are what make
    // each commit reach the disk itself before the call returns (2 = FULL).
    const auto mode = save->Query("PRAGMA journal_mode");
    ASSERT_EQ(mode.size(), 1u);
    EXPECT_EQ(std::get<std::string>(mode[0][0]), "wal");
    const auto sync = save->Query("PRAGMA synchronous");
    ASSERT_EQ(sync.size(), 1u);
    EXPECT_EQ(std::get<std::int64_t>(sync[0][0]), 2);
}

// What a damaged file looked like before the game opened it.
struct DamagedCase {
    const char* name;
    std::function<void(const std::string& path)> make;
};

std::string Garbage(std::size_t size, unsigned seed) {
    std::string bytes(size, '\0');
    for (char& c : bytes) {
        seed = seed * 1103515245u + 12345u;
        c = static_cast<char>(seed >> 16);
    }
    return bytes;
}

// A proper save with enough in it to span many pages, closed cleanly.
void MakeFullSave(const std::string& path) {
    std::ostringstream quiet;
    auto save = SaveDatabase::Open(path, quiet);
    Store store(*save);
    for (int i = 0; i < 300; ++i) store.SetString("key" + std::to_string(i), std::string(300, 'a' + i % 26));
}

const DamagedCase kDamagedCases[] = {
    {"random bytes with companions", [](const std::string& path) {
         WriteBytes(path, Garbage(8192, 1));
         WriteBytes(path + "-wal", Garbage(5000, 2));
         WriteBytes(path + "-shm", Garbage(32768, 3));
     }},
    {"a text file", [](const std::string& path) { WriteBytes(path, "coins=300\nskin=flame\n"); }},
    {"a save cut in half", [](const std::string& path) {
         MakeFullSave(path);
         fs::resize_file(path, fs::file_size(path) / 2);
     }},
    {"a save cut inside its header", [](const std::string& path) {
         MakeFullSave(path);
         fs::resize_file(path, 60);
     }},
    {"a save with a page overwritten", [](const std::string& path) {
         MakeFullSave(path);
         std::string bytes = ReadBytes(path);
         bytes.replace(3 * 4096, 4096, Garbage(4096, 4));
         WriteBytes(path, bytes);
     }},
    {"another program's database", [](const std::string& path) {
         MakeDatabase(path, "CREATE TABLE scores(player TEXT, points INTEGER); INSERT INTO scores VALUES ('x', 1);");
     }},
    {"a save of the wrong shape", [](const std::string& path) {
         MakeDatabase(path, "PRAGMA application_id = 1398231880; PRAGMA user_version = 1;"
                            "CREATE TABLE entries(key TEXT); CREATE TABLE events(id INTEGER);");
     }},
    {"a save from a newer format", [](const std::string& path) {
         MakeFullSave(path);
         MakeDatabase(path, "PRAGMA user_version = 7;");
     }},
};

class DamagedFileTest : public ::testing::TestWithParam<DamagedCase> {};

TEST_P(DamagedFileTest, IsMovedAsideWithItsCompanionsAndAFreshSaveBegins) {
    SaveFolder folder;
    const std::string path = folder.File("save.db");
    GetParam().make(path);
    const std::string original = ReadBytes(path);
    const std::string originalWal = fs::exists(path + "-wal") ? ReadBytes(path + "-wal") : "";

    std::ostringstream messages;
    const std::string before = UtcStampNow();
    auto save = SaveDatabase::Open(path, messages);
    const std::string after = UtcStampNow();

    // A fresh, working save on the same path.
    ASSERT_FALSE(save->inMemory()) << messages.str();
    Store store(*save);
    EXPECT_TRUE(store.Entries().empty());
    store.SetInt("coins", 10);
    EXPECT_EQ(store.GetInt("coins"), 10);

    // The old bytes are kept, untouched, under the damaged name; the companions follow it.
    const std::regex damagedName(R"(save\.db\.damaged-(\d{8}T\d{6}Z))");
    std::string moved;
    int movedCount = 0;
    for (const auto& entry : fs::directory_iterator(folder.path())) {
        std::smatch match;
        const std::string name = entry.path().filename().string();
        if (std::regex_match(name, match, damagedName)) {
            moved = name;
            ++movedCount;
            EXPECT_LE(before, match[1].str());
            EXPECT_LE(match[1].str(), after);
        }
    }
    ASSERT_EQ(movedCount, 1) << "exactly one file moved aside";
    // (Compared as a whole: printing megabytes of differing bytes helps nobody.)
    EXPECT_TRUE(ReadBytes(folder.File(moved)) == original) << "the moved file differs from the damaged one";
    if (!originalWal.empty()) {
        EXPECT_TRUE(ReadBytes(folder.File(moved + "-wal")) == originalWal) << "the moved -wal differs";
        EXPECT_TRUE(fs::exists(folder.File(moved + "-shm")));
    }

    // One line that names the file, where it went, and that the game starts over.
    const std::string notice = messages.str();
    EXPECT_EQ(CountLines(notice), 1) << notice;
    EXPECT_NE(notice.find(path + " "), std::string::npos) << notice;
    EXPECT_NE(notice.find(folder.File(moved)), std::string::npos) << notice;
    EXPECT_NE(notice.find("defaults"), std::string::npos) << notice;

    // The fresh save is a healthy one: reopening it draws no further notice.
    save.reset();
    std::ostringstream again;
    save = SaveDatabase::Open(path, again);
    EXPECT_EQ(Store(*save).GetInt("coins"), 10);
    EXPECT_EQ(again.str(), "");
}

INSTANTIATE_TEST_SUITE_P(Kinds, DamagedFileTest, ::testing::ValuesIn(kDamagedCases),
                         [](const auto& info) {
                             std::string name = info.param.name;
                             for (char& c : name) if (!isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });

TEST(SaveDatabaseTest, AnEmptyFileIsAFreshSaveNotDamage) {
    SaveFolder folder;
    const std::string path = folder.File("save.db");
    WriteBytes(path, "");   // what a crash right after creating the file leaves

    std::ostringstream messages;
    auto save = SaveDatabase::Open(path, messages);
    EXPECT_FALSE(save->inMemory());
    Store(*save).SetInt("coins", 3);
    EXPECT_EQ(Store(*save).GetInt("coins"), 3);
    EXPECT_EQ(messages.str(), "");
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 4)
        << "save.db, its -wal, -shm and .lock, nothing moved aside";
}

// True when this process is stopped by a folder without write permission (root is not).
bool PermissionsBind(const SaveFolder& folder) {
    const fs::path probe = folder.path() / "probe";
    fs::create_directory(probe);
    chmod(probe.c_str(), 0555);
    const int file = creat((probe / "x").c_str(), 0644);
    const bool stopped = file < 0;
    if (!stopped) close(file);
    chmod(probe.c_str(), 0755);
    fs::remove_all(probe);
    return stopped;
}

// A place the save cannot be written, made ready inside `folder`; returns the save path to use.
struct UnwritableCase {
    const char* name;
    std::function<std::string(const SaveFolder& folder)> make;
};

TEST(SaveDatabaseTest, AnUnwritablePlaceFallsBackToMemoryWithOneNotice) {
    SaveFolder folder;
    std::vector<UnwritableCase> cases = {
        // These stop root as well as anyone else.
        {"a folder in the way is a regular file", [](const SaveFolder& f) {
             WriteBytes(f.File("blocker"), "I am a file");
             return f.File("blocker/swishline/save.db");
         }},
        {"the save path is a folder", [](const SaveFolder& f) {
             fs::create_directories(f.File("save.db"));
             return f.File("save.db");
         }},
        {"a place under /proc", [](const SaveFolder&) { return std::string("/proc/swishline-test/save.db"); }},
    };
    if (PermissionsBind(folder)) {
        cases.push_back({"a read-only folder", [](const SaveFolder& f) {
                             fs::create_directory(f.File("locked"));
                             chmod(f.File("locked").c_str(), 0555);
                             return f.File("locked/save.db");
                         }});
    }

    for (const UnwritableCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = c.make(folder);
        const bool wasFolder = fs::is_directory(path);

        std::ostringstream messages;
        auto save = SaveDatabase::Open(path, messages);
        ASSERT_NE(save, nullptr);
        EXPECT_TRUE(save->inMemory());
        EXPECT_EQ(save->path(), path);

        // The game goes on: every part of the save works, in memory.
        Store store(*save);
        EXPECT_EQ(store.GetInt("coins", 5), 5);
        for (int i = 0; i < 10; ++i) store.SetInt("coins", i);
        store.SetString("skin", "flame");
        EXPECT_EQ(store.GetInt("coins"), 9);
        EXPECT_EQ(store.GetString("skin"), "flame");
        EXPECT_EQ(store.Entries().size(), 2u);
        EventLog log(*save);
        log.Append("game_started", 0, "");
        EXPECT_EQ(log.All().size(), 1u);

        // Said once, naming the file, however many writes followed.
        const std::string notice = messages.str();
        EXPECT_EQ(CountLines(notice), 1) << notice;
        EXPECT_NE(notice.find(path), std::string::npos) << notice;
        EXPECT_NE(notice.find("memory"), std::string::npos) << notice;
        EXPECT_EQ(fs::is_directory(path), wasFolder);
        if (!wasFolder) {
            EXPECT_FALSE(fs::exists(path));
        }
    }
}

TEST(SaveDatabaseTest, AReadOnlyFolderStillShowsTheSavedProgress) {
    SaveFolder folder;
    if (!PermissionsBind(folder)) GTEST_SKIP() << "folder permissions do not stop this user (root)";
    const std::string path = folder.File("locked/save.db");
    {
        std::ostringstream quiet;
        auto save = SaveDatabase::Open(path, quiet);
        Store(*save).SetInt("coins", 77);
    }
    chmod(folder.File("locked").c_str(), 0555);

    std::ostringstream messages;
    auto save = SaveDatabase::Open(path, messages);
    EXPECT_TRUE(save->inMemory());
    Store store(*save);
    EXPECT_EQ(store.GetInt("coins"), 77);
    store.SetInt("coins", 78);
    EXPECT_EQ(store.GetInt("coins"), 78);
    EXPECT_EQ(CountLines(messages.str()), 1) << messages.str();
}

TEST(SaveDatabaseTest, ADiskThatFillsUpMidRunKeepsEverythingInMemory) {
    SaveFolder folder;
    const std::string path = folder.File("save.db");

    // The child may write no file past 64 KiB (this binds root too), like a disk that is full.
    const int status = RunInChild([&] {
        const auto fail = [](const char* what) { fprintf(stderr, "child: %s\n", what); return 1; };
        std::ostringstream messages;
        auto save = SaveDatabase::Open(path, messages);
        Store store(*save);
        store.SetInt("coins", 5);
        store.SetString("skin", "flame");
        EventLog(*save).Append("game_started", 0, "");
        if (save->inMemory()) return fail("in memory before the disk filled up");

        signal(SIGXFSZ, SIG_IGN);   // a refused write then fails with EFBIG instead of killing us
        const rlimit limit{64 * 1024, 64 * 1024};
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0) return fail("setrlimit");

        const std::string big(256 * 1024, 'x');
        store.SetString("big", big);
        if (!save->inMemory()) return fail("still on the file after a refused write");
        if (store.GetString("big") != big) return fail("the refused write was not done in memory");
        if (store.GetInt("coins") != 5 || store.GetString("skin") != "flame") return fail("lost what was saved");
        if (EventLog(*save).All().size() != 1) return fail("lost the event log");
        store.SetInt("coins", 6);
        EventLog(*save).Append("level_finished", 1, "");
        if (store.GetInt("coins") != 6) return fail("later write lost");

        const std::string notice = messages.str();
        if (CountLines(notice) != 1 || notice.find(path) == std::string::npos ||
            notice.find("memory") == std::string::npos) {
            fprintf(stderr, "child: notice was: %s\n", notice.c_str());
            return 1;
        }
        return 0;
    });
    ASSERT_TRUE(WIFEXITED(status)) << "child status " << status;
    EXPECT_EQ(WEXITSTATUS(status), 0);

    // The file holds what was written before it filled up, intact and without the refused write.
    std::ostringstream messages;
    auto save = SaveDatabase::Open(path, messages);
    ASSERT_FALSE(save->inMemory()) << messages.str();
    Store store(*save);
    EXPECT_EQ(store.GetInt("coins"), 5);
    EXPECT_EQ(store.GetString("skin"), "flame");
    EXPECT_FALSE(store.HasKey("big"));
    EXPECT_EQ(messages.str(), "");
}

// Sets (or, with nullptr, removes) an environment variable for one scope.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, const char* value) : name_(name) {
        if (const char* old = getenv(name)) old_ = old;
        hadOld_ = getenv(name) != nullptr;
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    ~ScopedEnvironment() { hadOld_ ? setenv(name_, old_.c_str(), 1) : unsetenv(name_); }

private:
    const char* name_;
    std::string old_;
    bool hadOld_ = false;
};

// A save named as a pipe or a device is never opened, read or moved aside: the game plays in memory.
TEST(SaveDatabaseTest, APipeOrADeviceIsNoSave) {
    SaveFolder folder;
    ASSERT_EQ(mkfifo(folder.File("pipe.db").c_str(), 0644), 0);
    for (const std::string& path : {folder.File("pipe.db"), std::string("/dev/zero")}) {
        std::ostringstream messages;
        auto save = SaveDatabase::Open(path, messages);
        EXPECT_TRUE(save->inMemory()) << path;
        EXPECT_NE(messages.str().find("it is not a regular file"), std::string::npos) << messages.str();
        EXPECT_EQ(CountLines(messages.str()), 1);
        Store(*save).SetInt("coins", 1);
        EXPECT_EQ(Store(*save).GetInt("coins"), 1);
    }
    EXPECT_TRUE(fs::exists("/dev/zero"));
    EXPECT_EQ(fs::status(folder.File("pipe.db")).type(), fs::file_type::fifo);
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 1) << "nothing moved";
}

TEST(SaveDatabaseTest, OnePlayersSaveIsHeldByOneGameAtATime) {
    SaveFolder folder;
    const std::string path = folder.File("save.db");
    std::ostringstream messages;
    auto first = SaveDatabase::Open(path, messages);
    Store(*first).SetInt("coins", 3);
    try {
        SaveDatabase::Open(path, messages);
        ADD_FAILURE() << "a second game opened the save";
    } catch (const SaveInUseError& e) {
        EXPECT_EQ(std::string(e.what()), "the save file " + path + " is in use by another game; close that one "
                                                                   "first, or play on another save with --save");
    }
    // Another name of the same file is the same save.
    fs::create_symlink(path, folder.File("other-name.db"));
    EXPECT_THROW(SaveDatabase::Open(folder.File("other-name.db"), messages), SaveInUseError);
    // Reading is allowed meanwhile, and sees what the game wrote.
    std::string error;
    auto reader = SaveDatabase::OpenReadOnly(path, error);
    ASSERT_TRUE(reader) << error;
    EXPECT_EQ(Store(*reader).GetInt("coins"), 3);
    // Once the first game is gone, the next one opens it.
    first.reset();
    auto next = SaveDatabase::Open(path, messages);
    EXPECT_EQ(Store(*next).GetInt("coins"), 3);
    EXPECT_EQ(messages.str(), "");
}

TEST(SaveDatabaseTest, AScratchSaveSkipsTheSyncAndTheLock) {
    SaveFolder folder;
    auto player = SaveDatabase::Open(folder.File("player.db"));
    auto scratch = SaveDatabase::Open(folder.File("scratch.db"), std::cerr, SaveKind::Scratch);
    const auto synchronous = [](SaveDatabase& db) {
        const auto rows = db.Query("PRAGMA synchronous");
        return rows.empty() ? -1 : int(std::get<std::int64_t>(rows[0][0]));
    };
    EXPECT_EQ(synchronous(*player), 2) << "FULL: on disk when the call returns";
    EXPECT_EQ(synchronous(*scratch), 0) << "OFF";
    EXPECT_TRUE(fs::exists(folder.File("player.db.lock")));
    EXPECT_FALSE(fs::exists(folder.File("scratch.db.lock")));
    Store(*scratch).SetInt("coins", 9);
    EXPECT_EQ(Store(*scratch).GetInt("coins"), 9);
}

TEST(SaveDatabaseTest, ReadingOnlyNeverChangesTheDisk) {
    SaveFolder folder;
    const std::string damaged = folder.File("damaged.db");
    WriteBytes(damaged, "not a database at all");
    std::string error;
    EXPECT_FALSE(SaveDatabase::OpenReadOnly(damaged, error));
    EXPECT_EQ(error, "it is not an SQLite database");
    EXPECT_EQ(ReadBytes(damaged), "not a database at all");
    // A save that is not there reads as empty, and is not made.
    error.clear();
    auto none = SaveDatabase::OpenReadOnly(folder.File("sub/none.db"), error);
    ASSERT_TRUE(none) << error;
    EXPECT_TRUE(Store(*none).Entries().empty());
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 1) << "only damaged.db";
}

TEST(SaveDatabaseTest, DefaultPathFollowsTheXdgDataFolder) {
    const struct { const char* dataHome; const char* home; const char* expected; } cases[] = {
        {"/data/me", "/home/me", "/data/me/swishline/save.db"},
        {nullptr, "/home/me", "/home/me/.local/share/swishline/save.db"},
        {"", "/home/me", "/home/me/.local/share/swishline/save.db"},
        {"relative/data", "/home/me", "/home/me/.local/share/swishline/save.db"},   // relative is ignored
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        ScopedEnvironment dataHome("XDG_DATA_HOME", c.dataHome);
        ScopedEnvironment home("HOME", c.home);
        EXPECT_EQ(SaveDatabase::DefaultPath(), c.expected);
    }
    ScopedEnvironment dataHome("XDG_DATA_HOME", nullptr);
    ScopedEnvironment home("HOME", nullptr);
    const std::string fromAccount = SaveDatabase::DefaultPath();   // from the user account instead
    EXPECT_NE(fromAccount.find(".local/share/swishline/save.db"), std::string::npos) << fromAccount;
}

}  // namespace
}  // namespace swish
