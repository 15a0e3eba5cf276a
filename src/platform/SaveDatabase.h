#pragma once
// The owner of save.db: the one SQLite file in the data folder that keeps everything the game stores
// (the prefs table of PreferenceStore, and the analytics, notifications and remote_config tables of the
// outside services). A foundation system of its engine (see Engine::AddFoundationSystem): the app opens it
// before the services are built and it closes after they are gone, since some of them write on the way
// out. Each engine has its own, with its own preference store and its own transaction depth:
//
//     engine.AddFoundationSystem(std::make_unique<SaveDatabase>(dataDir));  // at start-up
//     Database& db = SaveDatabase::For(GetEngine()).Get();   // a service: its CREATE TABLE IF NOT EXISTS
//     SaveDatabase::For(GetEngine()).Prefs().SetInt(...);    // preferences (see PreferenceStore.h)
//
// Every write through Database commits before it returns, so a killed process loses nothing that had
// returned. A damaged file is never deleted: when SQLite reports that the file is not a database or is
// corrupt, when PRAGMA integrity_check does not answer "ok", or when its prefs table does not have the
// columns below, the file (with its -wal and -shm side files) is renamed to save.db.corrupt-<time>, an
// error line names both files, and the run starts on a fresh, empty save.db.
//
// prefs table: key TEXT PRIMARY KEY, type TEXT NOT NULL, value  (type is "int", "float" or "string").

#include "platform/Database.h"
#include "platform/EngineSystem.h"

#include <cstdint>
#include <memory>
#include <string>

class Engine;
class PreferenceStore;

class SaveDatabase : public EngineSystem {
public:
    static constexpr const char* kFileName = "save.db";

    // Opens `dataDir`/save.db (see Open).
    explicit SaveDatabase(const std::string& dataDir);
    ~SaveDatabase() override;

    // Opens `dataDir`/save.db, creating the folder and the file when needed, and creates the prefs table.
    // Reopening while open closes the previous file first (a test's "next run"). Throws DatabaseError when
    // the file cannot be used for a reason that says nothing about its content (locked, no permission, disk
    // full): such a file is left exactly where it is.
    void Open(const std::string& dataDir);
    void Close();
    bool IsOpen() const { return _database != nullptr; }
    // The open connection, shared by every service of the engine. Throws std::logic_error when closed.
    Database& Get();
    // The preferences kept in this file. Throws std::logic_error when closed.
    PreferenceStore& Prefs();
    // Counts the files opened, so that a holder of their content (PreferenceStore) sees a reopen.
    uint64_t Generation() const { return _generation; }
    // Whether a SaveTransaction is open on this file.
    bool InTransaction() const { return _transactionDepth > 0; }

    // The save database of `engine`, the engine a component or system belongs to. A component or system
    // used outside any engine (nullptr: a test's object on its own) uses the current engine's. For throws
    // std::logic_error when there is none; Find answers nullptr.
    static SaveDatabase& For(const Engine* engine);
    static SaveDatabase* Find(const Engine* engine);
    // The current engine's (see Engine::Current()), for the game's static preference calls.
    static SaveDatabase& Current();

private:
    friend class SaveTransaction;

    std::unique_ptr<Database> _database;
    uint64_t _generation = 0;
    std::unique_ptr<PreferenceStore> _prefs;
    int _transactionDepth = 0;
    // False when BEGIN itself failed: the writes of the scope then commit one by one, as outside a scope.
    bool _transactionBegun = false;
};
