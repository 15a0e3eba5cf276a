#include "platform/PreferenceStore.h"

#include "platform/SaveDatabase.h"

#include <cstdint>

namespace {

// The entry's value when it exists with this type; rows written by hand with a mismatched value count as absent.
template <typename Stored>
std::optional<Stored> ReadTyped(Database& db, const std::string& key, const char* type) {
    auto rows = db.Query("SELECT value FROM prefs WHERE key = ?1 AND type = ?2", {key, std::string(type)});
    if (rows.empty()) return std::nullopt;
    if (const auto* value = std::get_if<Stored>(&rows[0][0])) return *value;
    return std::nullopt;
}

void Write(Database& db, const std::string& key, const char* type, const DbValue& value) {
    db.Run(
        "INSERT INTO prefs (key, type, value) VALUES (?1, ?2, ?3) "
        "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value",
        {key, std::string(type), value});
}

}  // namespace

PreferenceStore& PreferenceStore::Instance() {
    static PreferenceStore store;
    Db();  // fail here, not at the first read, when save.db was never opened
    return store;
}

Database& PreferenceStore::Db() {
    return SaveDatabase::Get();
}

int PreferenceStore::GetInt(const std::string& key, int defaultValue) const {
    auto value = ReadTyped<int64_t>(Db(), key, "int");
    return value ? static_cast<int>(*value) : defaultValue;
}

float PreferenceStore::GetFloat(const std::string& key, float defaultValue) const {
    auto value = ReadTyped<double>(Db(), key, "float");
    return value ? static_cast<float>(*value) : defaultValue;
}

std::optional<std::string> PreferenceStore::GetString(const std::string& key) const {
    return ReadTyped<std::string>(Db(), key, "string");
}

void PreferenceStore::SetInt(const std::string& key, int value) {
    Write(Db(), key, "int", int64_t{value});
}

void PreferenceStore::SetFloat(const std::string& key, float value) {
    Write(Db(), key, "float", static_cast<double>(value));
}

void PreferenceStore::SetString(const std::string& key, const std::string& value) {
    Write(Db(), key, "string", value);
}

bool PreferenceStore::HasKey(const std::string& key) const {
    return !Db().Query("SELECT 1 FROM prefs WHERE key = ?1", {key}).empty();
}

void PreferenceStore::DeleteKey(const std::string& key) {
    Db().Run("DELETE FROM prefs WHERE key = ?1", {key});
}

void PreferenceStore::DeleteAll() {
    Db().Run("DELETE FROM prefs");
}

void PreferenceStore::Save() {}
