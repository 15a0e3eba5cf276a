#pragma once
// Fixture for tests on a real save.db: a temp data folder and an engine with the product's cipher settings
// and its save database open for the test's duration.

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

    SaveDbTest()
        : settings(engine.AddFoundationSystem(std::make_unique<Settings>(
              nlohmann::json{{"cipherKey", kCipherKey}, {"defaultCipherKey", kDefaultCipherKey}}))),
          save(engine.AddFoundationSystem(std::make_unique<SaveDatabase>(folder.Path()))) {}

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
    // The test's engine: its settings and save.db are its foundation; a test adds the systems it needs after.
    Engine engine;
    Settings& settings;  // a test replaces them as it needs
    SaveDatabase& save;
};
