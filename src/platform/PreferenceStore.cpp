/*
 * Serves typed reads from an in-memory map and pushes each change down to the prefs table. Public
 * calls first go through Sync, which loads the map when another file has been opened, so the later
 * steps can rely on it. A setter changes the map, marks the key as pending and calls WriteThrough;
 * WritePending then turns the marks into SQL, and WriteSucceeded or WriteFailed settles them. A
 * getter whose entry does not fit converts what it can and hands the row to Damaged.
 */
#include "platform/PreferenceStore.h"

#include "platform/Log.h"
#include "platform/NumberText.h"
#include "platform/SaveDatabase.h"
#include "platform/SaveTransaction.h"

#include <chrono>
#include <cmath>
#include <cstdint>
#include <limits>

namespace {

// The value column has no declared type, so SQLite keeps the damaged value in the storage class it
// came with instead of converting it.
constexpr const char* kCreateDamaged =
    "CREATE TABLE IF NOT EXISTS prefs_damaged (id INTEGER PRIMARY KEY AUTOINCREMENT, time TEXT, key TEXT, "
    "type TEXT, value, reason TEXT)";

// What SQLite's storage class of the value must be for each declared type.
bool Matches(const std::string& type, const DbValue& value) {
    if (type == "int") return std::holds_alternative<int64_t>(value);
    if (type == "float") return std::holds_alternative<double>(value);
    if (type == "string") return std::holds_alternative<std::string>(value);
    return false;
}

std::string TypeName(const DbValue& value) {
    if (std::holds_alternative<int64_t>(value)) return "integer";
    if (std::holds_alternative<double>(value)) return "real";
    if (std::holds_alternative<std::string>(value)) return "text";
    return "null";
}

// The value read as a whole number, when it is exactly one that fits an int.
std::optional<int> AsInt(const DbValue& value) {
    // Integer, real and text all pass through a double, so one set of checks covers them: 3.0 and
    // the text "3" give 3, while 2.5 differs from its truncation and gives nothing.
    double number = 0;
    if (const auto* i = std::get_if<int64_t>(&value)) {
        number = static_cast<double>(*i);
    } else if (const auto* d = std::get_if<double>(&value)) {
        number = *d;
    } else if (const auto* s = std::get_if<std::string>(&value)) {
        auto parsed = NumberText::ParseDouble(*s);
        if (!parsed) return std::nullopt;
        number = *parsed;
    } else {
        return std::nullopt;
    }
    if (!std::isfinite(number) || number != std::trunc(number)) return std::nullopt;
    // The range check must come before the cast, because converting a double outside int's range
    // is undefined behaviour.
    if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max()) return std::nullopt;
    return static_cast<int>(number);
}

std::optional<float> AsFloat(const DbValue& value) {
    if (const auto* i = std::get_if<int64_t>(&value)) return static_cast<float>(*i);
    if (const auto* d = std::get_if<double>(&value)) return static_cast<float>(*d);
    if (const auto* s = std::get_if<std::string>(&value)) return NumberText::ParseFloat(*s);
    return std::nullopt;
}

// An integer 5000 becomes "5000"; a real gives nothing, so GetString reports such an entry as
// absent.
std::optional<std::string> AsText(const DbValue& value) {
    if (const auto* s = std::get_if<std::string>(&value)) return *s;
    if (const auto* i = std::get_if<int64_t>(&value)) return std::to_string(*i);
    return std::nullopt;
}

// Whole seconds since the Unix epoch as decimal text, not a formatted date.
std::string UtcNow() {
    auto seconds =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch());
    return std::to_string(seconds.count());
}

}  // namespace

PreferenceStore& PreferenceStore::Current() {
    return SaveDatabase::Current().Prefs();
}

Database& PreferenceStore::Db() {
    return _save.Get();
}

void PreferenceStore::Sync() {
    // Fetched even when the map is current, so that a closed save.db throws here instead of being
    // answered from memory.
    Database& db = Db();
    if (_generation == _save.Generation()) return;
    _entries.clear();
    // Changes still pending belong to the previous file and are dropped, not carried into the new
    // one.
    _pendingKeys.clear();
    _pendingDeleteAll = false;
    _reportedDamage.clear();
    _lastWriteFailed = false;
    for (auto& row : db.Query("SELECT key, type, value FROM prefs")) {
        const auto* key = std::get_if<std::string>(&row[0]);
        if (!key) continue;  // a key column is TEXT PRIMARY KEY; anything else is not reachable by name
        const auto* type = std::get_if<std::string>(&row[1]);
        // A type column without text gets its storage class as the type, such as "integer"; no
        // getter accepts that name, so the entry is handled as damaged.
        _entries[*key] = Entry{type ? *type : TypeName(row[1]), std::move(row[2])};
    }
    // Set last: if the query throws, the generation still differs and the next call loads again.
    _generation = _save.Generation();
}

const PreferenceStore::Entry* PreferenceStore::Find(const std::string& key) {
    Sync();
    auto found = _entries.find(key);
    return found == _entries.end() ? nullptr : &found->second;
}

void PreferenceStore::Damaged(const std::string& key, const Entry& entry, const std::string& reason) {
    // The key is marked before the copy is tried, so each key gets one log line and one attempt
    // per opened file, even when the copy fails.
    if (!_reportedDamage.insert(key).second) return;
    Log::Error("prefs entry \"" + key + "\" of type " + entry.type + " holding " + TypeName(entry.value) + " in " +
               Db().Path() + ": " + reason + "; a copy is kept in prefs_damaged");
    try {
        Database& db = Db();
        db.Execute(kCreateDamaged);
        // The same damaged row found again in a later run is kept once.
        bool known = !db.Query("SELECT 1 FROM prefs_damaged WHERE key = ?1 AND type IS ?2 AND value IS ?3",
                               {key, entry.type, entry.value})
                          .empty();
        // The query above compares with IS because "=" is never true for NULL, and a row with a
        // NULL value would then be copied again in each run.
        if (!known)
            db.Run("INSERT INTO prefs_damaged (time, key, type, value, reason) VALUES (?1, ?2, ?3, ?4, ?5)",
                   {UtcNow(), key, entry.type, entry.value, reason});
    } catch (const DatabaseError& error) {
        // Failing to keep the copy must not fail the read that found the damage; the getter still
        // returns its value.
        Log::Error("cannot keep a copy of prefs entry \"" + key + "\": " + error.what());
    }
}

void PreferenceStore::KeepDamaged(const std::string& key, const std::string& reason) {
    if (const Entry* entry = Find(key)) Damaged(key, *entry, reason);
}

int PreferenceStore::GetInt(const std::string& key, int defaultValue) {
    const Entry* entry = Find(key);
    if (!entry) return defaultValue;
    if (entry->type == "int" && Matches("int", entry->value)) {
        // An entry can be declared and stored as an integer and still not fit: 5000000000 falls
        // through to the damage report and reads as the default.
        if (auto value = AsInt(entry->value)) return *value;
    }
    auto value = AsInt(entry->value);
    Damaged(key, *entry, value ? "read as the int " + std::to_string(*value) : "not an int; read as the default");
    return value.value_or(defaultValue);
}

float PreferenceStore::GetFloat(const std::string& key, float defaultValue) {
    const Entry* entry = Find(key);
    if (!entry) return defaultValue;
    // SetFloat widens to double, which is exact, so narrowing here gives back the same float.
    if (entry->type == "float" && Matches("float", entry->value))
        return static_cast<float>(std::get<double>(entry->value));
    auto value = AsFloat(entry->value);
    Damaged(key, *entry, value ? "read as the float " + std::to_string(*value) : "not a float; read as the default");
    return value.value_or(defaultValue);
}

std::optional<std::string> PreferenceStore::GetString(const std::string& key) {
    const Entry* entry = Find(key);
    if (!entry) return std::nullopt;
    if (entry->type == "string" && Matches("string", entry->value)) return std::get<std::string>(entry->value);
    auto value = AsText(entry->value);
    Damaged(key, *entry, value ? "read as the text \"" + *value + "\"" : "not a string; read as absent");
    return value;
}

void PreferenceStore::Put(const std::string& key, Entry entry) {
    Sync();
    _entries[key] = std::move(entry);
    _pendingKeys.insert(key);
    WriteThrough();
}

void PreferenceStore::SetInt(const std::string& key, int value) {
    Put(key, {"int", int64_t{value}});
}

void PreferenceStore::SetFloat(const std::string& key, float value) {
    Put(key, {"float", static_cast<double>(value)});
}

void PreferenceStore::SetString(const std::string& key, const std::string& value) {
    Put(key, {"string", value});
}

bool PreferenceStore::HasKey(const std::string& key) {
    return Find(key) != nullptr;
}

void PreferenceStore::DeleteKey(const std::string& key) {
    Sync();
    // An absent key needs no write; if an earlier delete of it is still pending, its mark stays in
    // place.
    if (_entries.erase(key) == 0) return;
    _pendingKeys.insert(key);
    WriteThrough();
}

void PreferenceStore::DeleteAll() {
    Sync();
    _entries.clear();
    // Earlier marks are covered by the table-wide delete. Keys set afterwards are marked anew and
    // written after it.
    _pendingKeys.clear();
    _pendingDeleteAll = true;
    WriteThrough();
}

void PreferenceStore::Save() {
    Sync();
    WriteThrough();
}

bool PreferenceStore::LastWriteFailed() {
    Sync();
    return _lastWriteFailed;
}

bool PreferenceStore::HasUnsavedChanges() {
    Sync();
    return _pendingDeleteAll || !_pendingKeys.empty();
}

void PreferenceStore::WriteThrough() {
    // The marks stay set, and the end of the outermost transaction picks them up.
    if (_save.InTransaction()) return;
    if (!_pendingDeleteAll && _pendingKeys.empty()) return;
    SaveTransaction write(_save);  // its end commits the pending changes
}

void PreferenceStore::WritePending(Database& db) {
    // Must run before the keys: after DeleteAll and then SetInt("a", 1) in one transaction, the
    // table is emptied first and "a" survives.
    if (_pendingDeleteAll) db.Run("DELETE FROM prefs");
    for (const std::string& key : _pendingKeys) {
        auto found = _entries.find(key);
        // The map holds the final state, so a marked key missing from it was deleted. Setting a
        // key five times in a transaction costs one statement.
        if (found == _entries.end()) {
            db.Run("DELETE FROM prefs WHERE key = ?1", {key});
            continue;
        }
        db.Run(
            "INSERT INTO prefs (key, type, value) VALUES (?1, ?2, ?3) "
            "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value",
            {key, found->second.type, found->second.value});
    }
}

void PreferenceStore::WriteSucceeded() {
    // Marks are cleared here and not in WritePending, so a write that fails keeps them for the
    // next attempt.
    _pendingKeys.clear();
    _pendingDeleteAll = false;
    if (_lastWriteFailed) Log::Info("progress saved again to " + Db().Path());
    _lastWriteFailed = false;
}

void PreferenceStore::WriteFailed(const std::string& error) {
    // One line per run of failures: a full disk would otherwise log at every change.
    if (!_lastWriteFailed)
        Log::Error("cannot save to " + Db().Path() + " (" + error +
                   "); the game goes on with its progress in memory and tries again at the next save");
    _lastWriteFailed = true;
}
