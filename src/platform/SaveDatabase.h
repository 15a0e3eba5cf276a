#pragma once
// The owner of save.db: the one SQLite file in the data folder that keeps everything the game stores
// (the prefs table of PreferenceStore, and the analytics, notifications and remote_config tables of the
// outside services). The engine opens it once per run before any of them is used:
//
//     SaveDatabase::Open(dataDir);               // at start-up
//     Database& db = SaveDatabase::Get();         // a service: CREATE TABLE IF NOT EXISTS its table, then use it
//     PreferenceStore::Instance().SetInt(...);    // preferences (see PreferenceStore.h)
//     SaveDatabase::Close();                      // at exit (optional: the file is consistent at every moment)
//
// Every write through Database commits before it returns, so a killed process loses nothing that had
// returned. A damaged file is never deleted: when SQLite reports that the file is not a database or is
// corrupt, when PRAGMA integrity_check does not answer "ok", or when its prefs table does not have the
// columns below, the file (with its -wal and -shm side files) is renamed to save.db.corrupt-<time>, an
// error line names both files, and the run starts on a fresh, empty save.db.
//
// prefs table: key TEXT PRIMARY KEY, type TEXT NOT NULL, value  (type is "int", "float" or "string").

#include "platform/Database.h"

#include <cstdint>
#include <string>

class SaveDatabase {
public:
    static constexpr const char* kFileName = "save.db";

    // Opens `dataDir`/save.db, creating the folder and the file when needed, and creates the prefs table.
    // Reopening while open closes the previous file first. Throws DatabaseError when the file cannot be
    // used for a reason that says nothing about its content (locked, no permission, disk full): such a
    // file is left exactly where it is.
    static void Open(const std::string& dataDir);
    static void Close();
    static bool IsOpen();
    // The open connection, shared by every service. Throws std::logic_error when nothing is open.
    static Database& Get();
    // Counts the files opened this run, so that a holder of their content (PreferenceStore) sees a reopen.
    static uint64_t Generation();
};
