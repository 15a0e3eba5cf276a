#pragma once
// Fixture for tests on a real save.db: a temp data folder, the product's cipher settings, and an engine
// whose save database is open for the test's duration.

#include "platform/Database.h"
#include "platform/Engine.h"
#include "platform/SaveDatabase.h"
#include "platform/Settings.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

class SaveDbTest : public ::testing::Test {
protected:
    static constexpr const char* kCipherKey = "QuietHarborPins";
    static constexpr const char* kDefaultCipherKey = "ropewrap";

    SaveDbTest() : save(engine.AddFoundationSystem(std::make_unique<SaveDatabase>(folder.Path()))) {}
    void SetUp() override { Settings::Set({{"cipherKey", kCipherKey}, {"defaultCipherKey", kDefaultCipherKey}}); }

    // As a new run would see it: the file closed and opened again.
    void Reopen() { save.Open(folder.Path()); }
    std::string SavePath() const { return folder.File(SaveDatabase::kFileName); }
    Database& Db() { return save.Get(); }
    // The prefs row (type, value) under a stored key, or no rows.
    std::vector<std::vector<DbValue>> PrefRow(const std::string& storedKey) {
        return Db().Query("SELECT type, value FROM prefs WHERE key = ?1", {storedKey});
    }
    int64_t PrefCount() { return std::get<int64_t>(Db().Query("SELECT count(*) FROM prefs")[0][0]); }

    TempFolder folder;
    // The test's engine: save.db is its foundation system; a test adds the systems it needs after it.
    Engine engine;
    SaveDatabase& save;
};
