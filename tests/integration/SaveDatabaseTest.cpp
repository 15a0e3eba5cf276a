/*
 * Each test plants a file at the save.db path, opens the store through the fixture and checks what
 * became of that file. Damaged or unusable files go through OpenExpectingMoveAside, which wants
 * the old file kept under a save.db.corrupt- name and a sound, empty store in its place. The lock
 * test calls Open directly, because there the file must stay where it is. The file helpers work on
 * raw bytes, so a moved copy can be compared with what was planted.
 */
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "platform/SaveDatabase.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

namespace fs = std::filesystem;

namespace {

void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The files that a damaged save.db was moved to (without their side files), sorted.
std::vector<std::string> AsideFiles(const TempFolder& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder.Path())) {
        std::string name = entry.path().filename().string();
        // A moved database can bring its -wal and -shm files along under the same prefix; counting
        // them would make one move look like several.
        bool sideFile = name.ends_with("-wal") || name.ends_with("-shm");
        if (name.starts_with("save.db.corrupt-") && !sideFile) names.push_back(entry.path().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

class SaveDatabaseTest : public ::testing::Test {
protected:
    std::string SavePath() const { return folder.File(SaveDatabase::kFileName); }
    Database& Db() { return save->Get(); }
    // Opens save.db: as the engine's foundation system the first time, then as a reopen.
    void Open() {
        if (save)
            save->Open(folder.Path());
        else
            save = &engine.AddFoundationSystem(std::make_unique<SaveDatabase>(folder.Path()));
    }
    // Opens the store, expecting that the current save.db is moved aside; returns where it went.
    std::string OpenExpectingMoveAside() {
        LogCapture log;
        Open();
        std::vector<std::string> aside = AsideFiles(folder);
        EXPECT_FALSE(aside.empty());
        // EXPECT_FALSE does not stop the function, and back() on an empty vector is undefined,
        // hence the early return.
        if (aside.empty()) return {};
        // The list is sorted by name, so taking the last entry as the newest relies on later moves
        // getting names that sort higher.
        std::string newest = aside.back();
        EXPECT_EQ(log.Lines().size(), 1u);
        EXPECT_TRUE(log.Contains("[error] ")) << ::testing::PrintToString(log.Lines());
        EXPECT_TRUE(log.Contains(SavePath()));
        EXPECT_TRUE(log.Contains(newest));
        EXPECT_EQ(Db().IntegrityCheck(), "ok");
        EXPECT_FALSE(PreferenceStore::Current().HasKey("Money"));
        return newest;
    }

    TempFolder folder;
    Engine engine;
    // Null until the first Open succeeds. The engine receives the owning pointer, so this one must
    // not be deleted, and Db() or save->Close() needs an earlier Open.
    SaveDatabase* save = nullptr;
};

TEST_F(SaveDatabaseTest, GarbageInPlaceOfSaveDbIsKeptAsideAndTheStoreStartsEmpty) {
    const std::string garbage(5000, '\x5a');
    WriteFile(SavePath(), garbage);
    WriteFile(SavePath() + "-wal", "not a log either");

    std::string aside = OpenExpectingMoveAside();

    EXPECT_TRUE(ReadFile(aside) == garbage);
    EXPECT_EQ(ReadFile(aside + "-wal"), "not a log either");
    PreferenceStore::Current().SetFloat("Money", 10.0f);
    EXPECT_FLOAT_EQ(PreferenceStore::Current().GetFloat("Money"), 10.0f);
}

TEST_F(SaveDatabaseTest, APageDamagedOnDiskFailsTheIntegrityCheck) {
    {
        Database db(SavePath());
        db.Execute("CREATE TABLE prefs (key TEXT PRIMARY KEY, type TEXT NOT NULL, value)");
        Statement insert(db.Handle(), "INSERT INTO prefs VALUES (?1, 'string', ?2)");
        for (int i = 0; i < 300; ++i) {
            insert.Bind(1, "key" + std::to_string(i)).Bind(2, std::string(100, 'v'));
            insert.Step();
            insert.Reset();
        }
    }
    std::string bytes = ReadFile(SavePath());
    // Guarantees that the overwritten range, bytes 4196 to 8191, lies inside the file. The first
    // 4096 bytes stay intact, so the SQLite header still reads as valid and the damage sits deeper
    // in.
    ASSERT_GT(bytes.size(), 3 * 4096u);
    std::fill(bytes.begin() + 4096 + 100, bytes.begin() + 2 * 4096, '\x7f');
    WriteFile(SavePath(), bytes);

    std::string aside = OpenExpectingMoveAside();
    EXPECT_TRUE(ReadFile(aside) == bytes);
}

TEST_F(SaveDatabaseTest, ADatabaseWithoutAUsablePrefsTableIsMovedAside) {
    {
        Database db(SavePath());
        // This is a healthy SQLite file whose prefs table lacks the key, type and value columns,
        // so the move must come from the table's shape and not from corruption.
        db.Execute("CREATE TABLE prefs (name TEXT, data BLOB)");
    }
    OpenExpectingMoveAside();
}

TEST_F(SaveDatabaseTest, EveryDamagedCopyKeepsItsOwnName) {
    WriteFile(SavePath(), std::string(4096, '\x01'));
    std::string first = OpenExpectingMoveAside();
    // The store has to let go of the file before it is overwritten; the next Open then takes the
    // reopen branch, since save is already set.
    save->Close();
    WriteFile(SavePath(), std::string(4096, '\x02'));
    std::string second = OpenExpectingMoveAside();

    EXPECT_NE(first, second);
    EXPECT_TRUE(ReadFile(first) == std::string(4096, '\x01'));
    EXPECT_TRUE(ReadFile(second) == std::string(4096, '\x02'));
}

TEST_F(SaveDatabaseTest, AFileLockedByAnotherConnectionIsLeftInPlace) {
    Database other(SavePath());
    other.Execute("CREATE TABLE prefs (key TEXT PRIMARY KEY, type TEXT NOT NULL, value)");
    other.Execute("PRAGMA locking_mode=EXCLUSIVE");
    other.Execute("BEGIN EXCLUSIVE");
    other.Execute("INSERT INTO prefs VALUES ('Money', 'float', 1.0)");

    // A lock is no sign of damage, so Open has to throw instead of renaming a file another
    // connection is using. The COMMIT below then shows that this connection can still finish its
    // transaction.
    EXPECT_THROW(Open(), DatabaseError);
    EXPECT_TRUE(AsideFiles(folder).empty());
    other.Execute("COMMIT");
}

}  // namespace
