#pragma once
// The engine's key-value preference store: int, float and string entries by key, kept in the prefs
// table of save.db. Each SaveDatabase has one (SaveDatabase::Prefs()); the file must be open.
//
// The store holds every entry in memory and writes changes through: a write outside a SaveTransaction
// is committed before it returns; inside one, the changes are committed together when the outermost
// transaction ends (see SaveTransaction.h). When SQLite refuses a write (disk full, I/O error), the
// store logs it once, keeps the changes in memory, so the game goes on with them, and writes them again
// with the next change; LastWriteFailed() tells a notice to show.
//
// A typed read of an entry of another type, or of a row whose stored value does not match its declared
// type (a hand-edited or damaged file), is tolerant: a value that is exactly a value of the asked type
// (3.0 for an int, the text "5000" for a float) is read as that value; anything else reads as the
// default. Either way the row is logged with its key, type and file, and copied to the prefs_damaged
// table before anything can overwrite it.

#include "platform/Database.h"

#include <map>
#include <optional>
#include <set>
#include <string>

class SaveDatabase;

class PreferenceStore {
public:
    // The store of `save`'s file (SaveDatabase makes it).
    explicit PreferenceStore(SaveDatabase& save) : _save(save) {}
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    // The current engine's store (see Engine::Current()), for the game's static preference calls.
    // Throws std::logic_error when that engine has no save.db open.
    static PreferenceStore& Current();

    int GetInt(const std::string& key, int defaultValue = 0);
    float GetFloat(const std::string& key, float defaultValue = 0.0f);
    // Nothing when the entry is absent or holds no text.
    std::optional<std::string> GetString(const std::string& key);

    void SetInt(const std::string& key, int value);
    void SetFloat(const std::string& key, float value);
    void SetString(const std::string& key, const std::string& value);

    bool HasKey(const std::string& key);
    void DeleteKey(const std::string& key);
    // Empties the prefs table only; the other tables of save.db are not preferences.
    void DeleteAll();
    // Writes what an earlier failure left in memory; a no-op when everything is on disk.
    void Save();

    // Copies the entry as it is stored to prefs_damaged and logs `reason`: for a caller that found a value
    // it cannot use (an enciphered text that does not decipher), before its next write replaces it.
    void KeepDamaged(const std::string& key, const std::string& reason);

    // Whether the last attempt to write changes failed (they are still in memory).
    bool LastWriteFailed();
    // Changes in memory that are not on disk yet.
    bool HasUnsavedChanges();

private:
    friend class SaveDatabase;
    friend class SaveTransaction;

    struct Entry {
        std::string type;  // "int", "float" or "string"; anything else in a damaged row
        DbValue value;
    };

    Database& Db();
    // Reloads the entries when another save.db was opened since they were read.
    void Sync();
    const Entry* Find(const std::string& key);
    void Put(const std::string& key, Entry entry);
    void Damaged(const std::string& key, const Entry& entry, const std::string& reason);
    // Commits the pending changes unless a SaveTransaction is open (its end commits them).
    void WriteThrough();
    // Writes the pending changes into the transaction open on `db`; SaveTransaction commits it.
    void WritePending(Database& db);
    void WriteSucceeded();
    void WriteFailed(const std::string& error);

    SaveDatabase& _save;
    uint64_t _generation = 0;
    std::map<std::string, Entry> _entries;
    std::set<std::string> _pendingKeys;  // written or deleted in memory, not yet on disk
    bool _pendingDeleteAll = false;
    std::set<std::string> _reportedDamage;  // keys already logged and copied this run
    bool _lastWriteFailed = false;
};
