#include "platform/PreferenceStore.h"
#include "support/SaveDbTest.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

namespace {

class PreferenceStoreTest : public SaveDbTest {};

TEST_F(PreferenceStoreTest, EntriesSurviveANewRunWithTheirSqliteTypes) {
    const std::string awkwardKey = "it's; DROP TABLE prefs; --";
    {
        PreferenceStore& store = PreferenceStore::Instance();
        store.SetInt("IdRoomSelecter", -3);
        store.SetFloat("Money", 12.5f);
        store.SetString(awkwardKey, "quote ' and \"double\"");
    }
    Reopen();

    PreferenceStore& store = PreferenceStore::Instance();
    EXPECT_EQ(store.GetInt("IdRoomSelecter"), -3);
    EXPECT_FLOAT_EQ(store.GetFloat("Money"), 12.5f);
    EXPECT_EQ(store.GetString(awkwardKey), "quote ' and \"double\"");

    // Tools read the table directly, so the declared type and SQLite's storage class must agree.
    auto rows = SaveDatabase::Get().Query("SELECT key, type, typeof(value) FROM prefs ORDER BY type");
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

TEST_F(PreferenceStoreTest, TypedReadsSeeOnlyTheirOwnTypeAndWritesReplaceTheType) {
    PreferenceStore& store = PreferenceStore::Instance();
    store.SetFloat("Money", 3.0f);
    EXPECT_EQ(store.GetInt("Money", 9), 9);
    EXPECT_EQ(store.GetString("Money"), std::nullopt);
    EXPECT_TRUE(store.HasKey("Money"));

    store.SetInt("Money", 4);
    EXPECT_EQ(store.GetInt("Money"), 4);
    EXPECT_FLOAT_EQ(store.GetFloat("Money", -1.0f), -1.0f);
    EXPECT_EQ(PrefCount(), 1);
}

TEST_F(PreferenceStoreTest, DeletesEntriesButNotTheOtherServicesTables) {
    Database& db = SaveDatabase::Get();
    db.Execute("CREATE TABLE IF NOT EXISTS remote_config (key TEXT PRIMARY KEY, value TEXT)");
    db.Run("INSERT INTO remote_config (key, value) VALUES ('interval', '30')");
    PreferenceStore& store = PreferenceStore::Instance();
    store.SetInt("a", 1);
    store.SetInt("b", 2);

    store.DeleteKey("a");
    EXPECT_FALSE(store.HasKey("a"));
    EXPECT_TRUE(store.HasKey("b"));
    store.DeleteKey("never there");

    store.DeleteAll();
    store.Save();
    EXPECT_EQ(PrefCount(), 0);
    EXPECT_EQ(db.Query("SELECT value FROM remote_config").size(), 1u);
}

TEST_F(PreferenceStoreTest, RefusesUseBeforeTheSaveDatabaseIsOpen) {
    SaveDatabase::Close();
    EXPECT_THROW(PreferenceStore::Instance(), std::logic_error);
}

}  // namespace
