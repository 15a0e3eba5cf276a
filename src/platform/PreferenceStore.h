#pragma once
// The engine's key-value preference store: int, float and string entries by key, kept in the prefs
// table of save.db (see SaveDatabase.h, which must be open). Every write is its own short transaction
// and is on disk when the call returns, so Save() has nothing left to do.
//
// An entry has one type; a typed read of an entry of another type finds nothing and gives the default,
// and a write replaces the entry whatever its type was.

#include <optional>
#include <string>

class Database;

class PreferenceStore {
public:
    // The store over the open save.db. Throws std::logic_error when SaveDatabase is not open.
    static PreferenceStore& Instance();

    int GetInt(const std::string& key, int defaultValue = 0) const;
    float GetFloat(const std::string& key, float defaultValue = 0.0f) const;
    // Nothing when the entry is absent or not a string.
    std::optional<std::string> GetString(const std::string& key) const;

    void SetInt(const std::string& key, int value);
    void SetFloat(const std::string& key, float value);
    void SetString(const std::string& key, const std::string& value);

    bool HasKey(const std::string& key) const;
    void DeleteKey(const std::string& key);
    // Empties the prefs table only; the other tables of save.db are not preferences.
    void DeleteAll();
    // Writes are durable when they return; kept for callers that ask for a flush.
    void Save();

private:
    PreferenceStore() = default;
    static Database& Db();
};
