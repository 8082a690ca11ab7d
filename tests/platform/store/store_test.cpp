// The key-value store on a real save file: typed entries, defaults, keys, deletion, order, reopening.
#include "platform/store/store.h"

#include <gtest/gtest.h>

#include <climits>
#include <sstream>

#include "platform/store/save_folder.h"

namespace swish {
namespace {

using testing::SaveFolder;

// Runs a Store against a SaveDatabase in a temporary folder and checks what reads, deletions and
// listings return, both at once and after the file is closed and opened again. The members depend
// on their order: the folder and the message stream exist before the database opens, and
// destruction runs backwards, so the database goes before its folder. Reopen replaces the database
// that the store member was built on, so a test that calls it makes a new Store from *save
// afterwards.
class StoreTest : public ::testing::Test {
protected:
    void Reopen() {
        save.reset();   // closes the file before it is opened again
        save = SaveDatabase::Open(folder.File("save.db"), messages);
        ASSERT_FALSE(save->inMemory()) << messages.str();
    }

    SaveFolder folder;
    std::ostringstream messages;
    std::unique_ptr<SaveDatabase> save = SaveDatabase::Open(folder.File("save.db"), messages);
    Store store{*save};
};

TEST_F(StoreTest, ReadsBackWhatWasWrittenAndDefaultsOtherwise) {
    ASSERT_FALSE(save->inMemory()) << messages.str();

    EXPECT_EQ(store.GetInt("coins"), 0);
    EXPECT_EQ(store.GetInt("coins", 250), 250);
    EXPECT_EQ(store.GetString("skin"), "");
    EXPECT_EQ(store.GetString("skin", "basket"), "basket");
    // The reads above passed defaults for a missing key, and none of them may have created an
    // entry.
    EXPECT_FALSE(store.HasKey("coins"));

    const struct { const char* key; int value; } numbers[] = {
        {"coins", 1234}, {"lowest", INT_MIN}, {"highest", INT_MAX}, {"negative", -1}, {"zero", 0}, {"", 7},
    };
    // All keys are written before any is read, so a key that overwrote another would show up
    // below.
    for (const auto& n : numbers) store.SetInt(n.key, n.value);
    for (const auto& n : numbers) {
        EXPECT_TRUE(store.HasKey(n.key)) << n.key;
        // The default 99 is none of the stored values, so a lost entry cannot pass as a stored 0.
        EXPECT_EQ(store.GetInt(n.key, 99), n.value) << n.key;
    }

    // Texts travel as bound values, so quotes, SQL and bytes that are not plain ASCII come back as they were.
    const std::string texts[] = {
        "", "Ada", "it's; DROP TABLE entries; --", "Ünïcödé ⚽", std::string("nul\0inside", 10), std::string(100000, 'x'),
    };
    // Every text goes under the same key, so each round also replaces the one before. The text
    // with a zero byte is built with its length, 3 + 1 + 6 = 10, as it would otherwise end at
    // "nul".
    for (const std::string& text : texts) {
        store.SetString("text", text);
        // A non-empty default tells a stored empty text from a missing one.
        EXPECT_EQ(store.GetString("text", "default"), text);
    }

    store.SetInt("coins", 5);   // overwriting keeps one entry with the new value
    EXPECT_EQ(store.GetInt("coins"), 5);

    // Keys are case-sensitive.
    EXPECT_FALSE(store.HasKey("Coins"));
    store.SetInt("Coins", 9);
    EXPECT_EQ(store.GetInt("coins"), 5);
    EXPECT_EQ(store.GetInt("Coins"), 9);
}

TEST_F(StoreTest, AnIntegerAndAStringUnderOneKeyAreSeparateEntries) {
    store.SetInt("best", 12);
    EXPECT_TRUE(store.HasKey("best"));
    EXPECT_EQ(store.GetString("best", "none"), "none");   // the integer is not a string

    store.SetString("best", "twelve");
    EXPECT_EQ(store.GetInt("best"), 12);
    EXPECT_EQ(store.GetString("best"), "twelve");
    // One key with two types counts as two entries.
    EXPECT_EQ(store.Entries().size(), 2u);

    store.SetString("only text", "x");
    EXPECT_TRUE(store.HasKey("only text"));
    EXPECT_EQ(store.GetInt("only text", -3), -3);          // the string is not an integer

    store.DeleteKey("best");                                // takes both
    EXPECT_FALSE(store.HasKey("best"));
    EXPECT_EQ(store.GetInt("best", -1), -1);
    EXPECT_EQ(store.GetString("best", "gone"), "gone");
    EXPECT_TRUE(store.HasKey("only text"));

    store.DeleteKey("never stored");                        // nothing to do, nothing breaks
    store.DeleteAll();
    EXPECT_FALSE(store.HasKey("only text"));
    EXPECT_TRUE(store.Entries().empty());
    store.SetInt("after", 1);                               // the store is usable after emptying
    EXPECT_EQ(store.GetInt("after"), 1);
}

// Keys sort by byte value, so "A" (65) and "B" (66) come before "a" (97), and "a" comes before the
// longer "a2". The entries are written in a different order, so insertion order cannot pass.
TEST_F(StoreTest, EntriesComeSortedByKeyWithTheIntegerFirst) {
    store.SetString("b", "bee");
    store.SetInt("a2", 2);
    store.SetString("a", "ay");
    store.SetInt("B", 66);
    store.SetInt("a", 1);
    store.SetInt("A", 65);

    const auto entries = store.Entries();
    // Stops the test on a wrong count, since the loop below runs to entries.size() and would read
    // past the six expected rows if there were more.
    ASSERT_EQ(entries.size(), 6u);
    // The field an entry's type does not use is expected to be 0 or empty.
    const struct { const char* key; bool isString; int intValue; const char* stringValue; } expected[] = {
        {"A", false, 65, ""}, {"B", false, 66, ""}, {"a", false, 1, ""},
        {"a", true, 0, "ay"}, {"a2", false, 2, ""}, {"b", true, 0, "bee"},
    };
    for (std::size_t i = 0; i < entries.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(entries[i].key, expected[i].key);
        EXPECT_EQ(entries[i].isString, expected[i].isString);
        EXPECT_EQ(entries[i].intValue, expected[i].intValue);
        EXPECT_EQ(entries[i].stringValue, expected[i].stringValue);
    }
}

TEST_F(StoreTest, EverythingIsThereAfterReopening) {
    store.SetInt("coins", 300);
    store.SetInt("level", 4);
    store.SetString("skin", "striped");
    store.SetInt("deleted", 1);
    store.DeleteKey("deleted");
    // Holds three entries: coins, level and skin, as "deleted" is already gone.
    const auto before = store.Entries();

    Reopen();
    Store reopened(*save);
    EXPECT_EQ(reopened.GetInt("coins"), 300);
    EXPECT_EQ(reopened.GetInt("level"), 4);
    EXPECT_EQ(reopened.GetString("skin"), "striped");
    EXPECT_FALSE(reopened.HasKey("deleted"));
    EXPECT_EQ(reopened.Entries().size(), before.size());

    reopened.DeleteAll();
    // Opens the file once more to show that the emptying reached it too; reopened belongs to the
    // closed database and is not used from here on.
    Reopen();
    EXPECT_TRUE(Store(*save).Entries().empty());
    // The stream is shared by the fixture's first opening and both reopenings, so this covers all
    // three.
    EXPECT_EQ(messages.str(), "");   // a healthy file never draws a notice
}

}  // namespace
}  // namespace swish
