#pragma once
// Fixture for tests on a real save.db: a temp data folder, the product's cipher settings, and the save
// database open for the test's duration.

#include "platform/Database.h"
#include "platform/SaveDatabase.h"
#include "platform/Settings.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>

class SaveDbTest : public ::testing::Test {
protected:
    static constexpr const char* kCipherKey = "QuietHarborPins";
    static constexpr const char* kDefaultCipherKey = "ropewrap";

    void SetUp() override {
        Settings::Set({{"cipherKey", kCipherKey}, {"defaultCipherKey", kDefaultCipherKey}});
        SaveDatabase::Open(folder.Path());
    }
    void TearDown() override { SaveDatabase::Close(); }

    // As a new run would see it: the file closed and opened again.
    void Reopen() {
        SaveDatabase::Close();
        SaveDatabase::Open(folder.Path());
    }
    std::string SavePath() const { return folder.File(SaveDatabase::kFileName); }
    // The prefs row (type, value) under a stored key, or no rows.
    std::vector<std::vector<DbValue>> PrefRow(const std::string& storedKey) {
        return SaveDatabase::Get().Query("SELECT type, value FROM prefs WHERE key = ?1", {storedKey});
    }
    int64_t PrefCount() { return std::get<int64_t>(SaveDatabase::Get().Query("SELECT count(*) FROM prefs")[0][0]); }

    TempFolder folder;
};
