// Stored values held to their rules, on a real save file: whatever a hand edit
// (or another build) left in the file, a key with a rule reads as a sound
// value, and says so in one line, once per key.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <climits>
#include <sstream>

#include "platform/store/save_folder.h"
#include "platform/store/store.h"

namespace swish {
namespace {

using testing::SaveFolder;

constexpr IntRule kIntRules[] = {{"Score", 0, 99, 0}, {"Money", 0, 999999999, 0}, {"Test", INT_MIN, INT_MAX, 0}};
constexpr TextRule kTextRules[] = {{"UserName", 16, "You"}};

// Writes a value into the file the way a hand edit would: any SQL value, any type.
void Poke(const std::string& file, const std::string& key, bool isString, const std::string& sqlValue) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    const std::string column = isString ? "string_value" : "int_value";
    const std::string sql = "INSERT INTO entries (key, is_string, " + column + ") VALUES ('" + key + "', " +
                            (isString ? "1" : "0") + ", " + sqlValue + ") ON CONFLICT (key, is_string) DO UPDATE SET " +
                            column + " = excluded." + column;
    ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

struct Case {
    const char* key;
    bool isString;
    std::string stored;   // an SQL literal
    int readInt;          // for integer keys
    std::string readText; // for the string key
    std::string notice;   // after "<file>: <key>: ", or empty for none
};

TEST(StoreRules, AValueOutsideItsRuleReadsAsTheNearestSoundOneWithOneLine) {
    const std::vector<Case> cases = {
        {"Score", false, "42", 42, "", ""},
        {"Score", false, "0", 0, "", ""},
        {"Score", false, "99", 99, "", ""},
        {"Score", false, "100", 99, "", "holds 100, outside 0 to 99; read as 99"},
        {"Score", false, "-1", 0, "", "holds -1, outside 0 to 99; read as 0"},
        {"Money", false, "2147483647", 999999999, "", "holds 2147483647, outside 0 to 999999999; read as 999999999"},
        {"Money", false, "-2147483648", 0, "", "holds -2147483648, outside 0 to 999999999; read as 0"},
        {"Money", false, "9223372036854775807", 999999999, "",
         "holds 9223372036854775807, outside 0 to 999999999; read as 999999999"},
        {"Money", false, "2.75", 0, "", "holds 2.75, not a whole number; read as 0"},
        {"Money", false, "'abc'", 0, "", "holds \"abc\", not a whole number; read as 0"},
        {"Money", false, "NULL", 0, "", "holds NULL, not a whole number; read as 0"},
        {"Money", false, "x'0a41'", 0, "", "holds \"\\nA\", not a whole number; read as 0"},
        {"Test", false, "-2147483648", INT_MIN, "", ""},
        {"Test", false, "4294967296", INT_MAX, "", "holds 4294967296, outside -2147483648 to 2147483647; read as 2147483647"},
        {"UserName", true, "'Ada'", 0, "Ada", ""},
        {"UserName", true, "'Zoë Núñez'", 0, "Zoë Núñez", ""},
        {"UserName", true, "''", 0, "You", "holds \"\", not 1 to 16 printable characters; read as \"You\""},
        {"UserName", true, "'Maximiliana Rosas'", 0, "You",
         "holds \"Maximiliana Rosas\", not 1 to 16 printable characters; read as \"You\""},
        {"UserName", true, "'A' || char(10) || 'B'", 0, "You",
         "holds \"A\\nB\", not 1 to 16 printable characters; read as \"You\""},
        {"UserName", true, "x'ff41'", 0, "You", "holds \"\\xffA\", not 1 to 16 printable characters; read as \"You\""},
    };
    for (const Case& c : cases) {
        SaveFolder folder;
        const std::string file = folder.File("save.db");
        SaveDatabase::Open(file);  // a fresh save with its tables
        Poke(file, c.key, c.isString, c.stored);
        std::ostringstream messages;
        auto save = SaveDatabase::Open(file, messages);
        Store store(*save);
        store.SetRules(kIntRules, kTextRules, messages);
        const std::string where = std::string(c.key) + " = " + c.stored;
        for (int read = 0; read < 2; ++read) {  // the second read says nothing more
            if (c.isString)
                EXPECT_EQ(store.GetString(c.key), c.readText) << where;
            else
                EXPECT_EQ(store.GetInt(c.key), c.readInt) << where;
        }
        EXPECT_EQ(messages.str(), c.notice.empty() ? "" : file + ": " + c.key + ": " + c.notice + "\n") << where;
    }
}

TEST(StoreRules, KeysWithoutARuleAndMissingKeysReadAsBefore) {
    SaveFolder folder;
    std::ostringstream messages;
    auto save = SaveDatabase::Open(folder.File("save.db"), messages);
    Store store(*save);
    store.SetRules(kIntRules, kTextRules, messages);
    store.SetInt("kesto.launches", INT_MAX);
    EXPECT_EQ(store.GetInt("kesto.launches"), INT_MAX);
    EXPECT_EQ(store.GetInt("Score", 5), 5) << "a missing key reads as the caller's default";
    EXPECT_EQ(store.GetString("UserName", "x"), "x");
    EXPECT_EQ(messages.str(), "");
}

}  // namespace
}  // namespace swish
