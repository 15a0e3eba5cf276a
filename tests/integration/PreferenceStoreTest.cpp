/*
 * Checks a typed key-value store kept in the prefs table of a SQLite save database. The tests
 * write through the store or directly with SQL, call Reopen() to stand in for the next run, then
 * fetch the store again through Current() and compare what it returns with what the table holds.
 * Current() depends on the open save database, so it is called after each Reopen() and throws once
 * the database is closed.
 */
#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "support/SaveDbTest.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

namespace {

class PreferenceStoreTest : public SaveDbTest {};

TEST_F(PreferenceStoreTest, EntriesSurviveANewRunWithTheirSqliteTypes) {
    // The quote, semicolon and comment marker would break or cut short a statement that had the
    // key pasted into its text, so the key comes back only if it is handled as data.
    const std::string awkwardKey = "it's; DROP TABLE prefs; --";
    {
        // The inner scope ends this reference before Reopen(), so the reads below have to go
        // through a newly fetched store.
        PreferenceStore& store = PreferenceStore::Current();
        store.SetInt("IdRoomSelecter", -3);
        store.SetFloat("Money", 12.5f);
        store.SetString(awkwardKey, "quote ' and \"double\"");
    }
    Reopen();

    PreferenceStore& store = PreferenceStore::Current();
    EXPECT_EQ(store.GetInt("IdRoomSelecter"), -3);
    EXPECT_FLOAT_EQ(store.GetFloat("Money"), 12.5f);
    EXPECT_EQ(store.GetString(awkwardKey), "quote ' and \"double\"");

    // Tools read the table directly, so the declared type and SQLite's storage class must agree.
    auto rows = Db().Query("SELECT key, type, typeof(value) FROM prefs ORDER BY type");
    // Sorting by type gives float, int, string, which fixes the row indexes used below. The count
    // is asserted because the next lines index into rows.
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(std::get<std::string>(rows[0][1]), "float");
    EXPECT_EQ(std::get<std::string>(rows[0][2]), "real");
    EXPECT_EQ(std::get<std::string>(rows[1][1]), "int");
    EXPECT_EQ(std::get<std::string>(rows[1][2]), "integer");
    EXPECT_EQ(std::get<std::string>(rows[2][1]), "string");
    EXPECT_EQ(std::get<std::string>(rows[2][2]), "text");
    // A healthy file is never taken for a damaged one.
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
        EXPECT_EQ(entry.path().filename().string().find("corrupt"), std::string::npos);
}

TEST_F(PreferenceStoreTest, WritesReplaceTheTypeAndAReadOfAnotherTypeTakesOnlyAnExactValue) {
    PreferenceStore& store = PreferenceStore::Current();
    store.SetFloat("Money", 3.5f);
    // A read of another type neither truncates nor converts to text: 3.5 gives the caller's
    // default 9 and not 3, and GetString() without a default gives nullopt. The entry itself
    // stays, as HasKey() shows.
    EXPECT_EQ(store.GetInt("Money", 9), 9) << "3.5 is no int";
    EXPECT_EQ(store.GetString("Money"), std::nullopt);
    EXPECT_TRUE(store.HasKey("Money"));

    store.SetInt("Money", 4);
    EXPECT_EQ(store.GetInt("Money"), 4);
    EXPECT_FLOAT_EQ(store.GetFloat("Money", -1.0f), 4.0f) << "4 is exactly a float";
    // Money was written first as a float and then as an int; a single row shows that the key alone
    // identifies an entry, not the key with its type.
    EXPECT_EQ(PrefCount(), 1);
}

// Rows as a hand edit or a damaged file leaves them, read by the next run: each is logged with its key,
// declared type and file, read as the value it exactly holds (or the default), and kept in prefs_damaged
// even after the game writes over it.
TEST_F(PreferenceStoreTest, MistypedRowsAreReadTolerantlyLoggedAndKeptBeforeAnOverwrite) {
    struct Case {
        const char* name;
        const char* sql;  // the row of key 'k'
        float asFloat;    // GetFloat("k", -1)
        int asInt;        // GetInt("k", -1)
    };
    // Values are judged whole: '12 coins' is not read as 12. 9000000000 is above the int maximum
    // of 2147483647, so GetInt() returns -1 while GetFloat() still returns 9e9.
    const Case cases[] = {
        {"money as text", "INSERT INTO prefs VALUES ('k', 'float', '5000')", 5000.f, 5000},
        {"float holding an integer", "INSERT INTO prefs VALUES ('k', 'float', 7)", 7.f, 7},
        {"NULL value", "INSERT INTO prefs VALUES ('k', 'int', NULL)", -1.f, -1},
        {"unknown type", "INSERT INTO prefs VALUES ('k', 'blob', x'00ff')", -1.f, -1},
        {"text that is no number", "INSERT INTO prefs VALUES ('k', 'float', '12 coins')", -1.f, -1},
        {"int beyond 32 bits", "INSERT INTO prefs VALUES ('k', 'int', 9000000000)", 9e9f, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both tables are cleared so that the count of kept rows at the end of the loop belongs to
        // this case alone.
        Db().Execute("DELETE FROM prefs");
        Db().Execute("DROP TABLE IF EXISTS prefs_damaged");
        Db().Execute(c.sql);
        Reopen();
        PreferenceStore& store = PreferenceStore::Current();
        LogCapture log;
        EXPECT_FLOAT_EQ(store.GetFloat("k", -1), c.asFloat);
        // This second read of the same damaged key must not add a log line; the check below
        // expects one for both getters together.
        EXPECT_EQ(store.GetInt("k", -1), c.asInt);
        ASSERT_EQ(log.Lines().size(), 1u) << "one line per damaged entry and run";
        EXPECT_TRUE(log.Contains("\"k\"") && log.Contains(SavePath())) << log.Lines()[0];

        store.SetFloat("k", 1.0f);
        Reopen();
        EXPECT_FLOAT_EQ(PreferenceStore::Current().GetFloat("k"), 1.0f);
        // By now the row in prefs holds the new 1.0 and the database has been reopened again, so
        // the one row found here is the original, kept apart from the overwrite.
        auto kept = Db().Query("SELECT count(*) FROM prefs_damaged WHERE key = 'k'");
        EXPECT_EQ(std::get<int64_t>(kept[0][0]), 1);
    }
}

TEST_F(PreferenceStoreTest, DeletesEntriesButNotTheOtherServicesTables) {
    Database& db = Db();
    db.Execute("CREATE TABLE IF NOT EXISTS remote_config (key TEXT PRIMARY KEY, value TEXT)");
    db.Run("INSERT INTO remote_config (key, value) VALUES ('interval', '30')");
    PreferenceStore& store = PreferenceStore::Current();
    store.SetInt("a", 1);
    store.SetInt("b", 2);

    store.DeleteKey("a");
    EXPECT_FALSE(store.HasKey("a"));
    EXPECT_TRUE(store.HasKey("b"));
    // Deleting a key that does not exist must pass without an exception.
    store.DeleteKey("never there");

    store.DeleteAll();
    store.Save();
    EXPECT_EQ(PrefCount(), 0);
    // DeleteAll() empties prefs only; the row of another table in the same database has to survive
    // it.
    EXPECT_EQ(db.Query("SELECT value FROM remote_config").size(), 1u);
}

TEST_F(PreferenceStoreTest, RefusesUseBeforeTheSaveDatabaseIsOpen) {
    save.Close();
    EXPECT_THROW(PreferenceStore::Current(), std::logic_error);
}

}  // namespace
