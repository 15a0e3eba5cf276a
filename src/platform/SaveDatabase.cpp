#include "platform/SaveDatabase.h"

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"

#include <sqlite3.h>

#include <ctime>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The write-ahead log is folded into the file every few pages and cut back after that, so that it stays
// small: on a nearly full phone a log grown to SQLite's default of 4 MB is what fills the disk.
constexpr int kCheckpointPages = 64;
constexpr int kLogBytesKept = 256 * 1024;

using Connection = std::unique_ptr<sqlite3, decltype(&sqlite3_close)>;
using Rows = std::vector<std::vector<std::string>>;

// Only these codes say something about the file's content; every other failure (busy, locked,
// permission, I/O) must leave a possibly healthy file alone.
bool IsContentFault(int code) {
    int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// What the probe found wrong with the file's content; empty when the file can be used.
using Damage = std::optional<std::string>;

struct QueryResult {
    Rows rows;
    Damage damage;
};

QueryResult RunProbeQuery(sqlite3* db, const std::string& path, const char* sql) {
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
    std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)> statement(raw, sqlite3_finalize);
    QueryResult result;
    while (rc == SQLITE_OK || rc == SQLITE_ROW) {
        rc = sqlite3_step(statement.get());
        if (rc != SQLITE_ROW) break;
        std::vector<std::string> row;
        for (int c = 0; c < sqlite3_column_count(statement.get()); ++c) {
            const unsigned char* text = sqlite3_column_text(statement.get(), c);
            row.emplace_back(text ? reinterpret_cast<const char*>(text) : "");
        }
        result.rows.push_back(std::move(row));
    }
    if (rc == SQLITE_DONE) return result;
    if (IsContentFault(sqlite3_extended_errcode(db))) {
        result.damage = sqlite3_errmsg(db);
        return result;
    }
    throw DatabaseError("cannot read " + path + ": " + sqlite3_errmsg(db));
}

// PRAGMA table_info rows are (cid, name, type, notnull, default, pk).
Damage CheckPrefsColumns(const Rows& columns) {
    if (columns.empty()) return std::nullopt;  // no table yet: it is created on open
    bool hasKey = false, hasType = false, hasValue = false;
    for (const auto& column : columns) {
        if (column.size() < 6) continue;
        if (column[1] == "key" && column[5] == "1") hasKey = true;
        if (column[1] == "type") hasType = true;
        if (column[1] == "value") hasValue = true;
    }
    if (hasKey && hasType && hasValue) return std::nullopt;
    return "the prefs table lacks the key, type and value columns";
}

Damage ProbeFile(const std::string& path) {
    if (!fs::exists(path)) return std::nullopt;
    sqlite3* raw = nullptr;
    // Read-only, so that the probe never checkpoints or removes the side files of a file it then moves aside.
    int rc = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READONLY, nullptr);
    Connection db(raw, sqlite3_close);
    if (rc != SQLITE_OK) {
        if (db && IsContentFault(sqlite3_extended_errcode(db.get()))) return sqlite3_errmsg(db.get());
        throw DatabaseError("cannot open " + path + ": " + (db ? sqlite3_errmsg(db.get()) : "out of memory"));
    }
    sqlite3_busy_timeout(db.get(), 2000);
    QueryResult integrity = RunProbeQuery(db.get(), path, "PRAGMA integrity_check");
    if (integrity.damage) return integrity.damage;
    if (integrity.rows.empty() || integrity.rows[0].empty()) return "integrity check gave no answer";
    if (integrity.rows[0][0] != "ok") return "integrity check: " + integrity.rows[0][0];
    QueryResult columns = RunProbeQuery(db.get(), path, "PRAGMA table_info(prefs)");
    if (columns.damage) return columns.damage;
    return CheckPrefsColumns(columns.rows);
}

std::string Timestamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

// save.db.corrupt-<time>, with a counter when the same second already has one.
std::string AsideName(const std::string& path) {
    std::string base = path + ".corrupt-" + Timestamp();
    std::string name = base;
    for (int n = 2; fs::exists(name) || fs::exists(name + "-wal"); ++n) name = base + "-" + std::to_string(n);
    return name;
}

void Rename(const std::string& from, const std::string& to) {
    std::error_code error;
    fs::rename(from, to, error);
    if (error) throw DatabaseError("cannot move " + from + " to " + to + ": " + error.message());
}

// The side files go along under matching names, so that opening the moved copy still sees its last writes.
void MoveAside(const std::string& path, const std::string& reason) {
    std::string aside = AsideName(path);
    Rename(path, aside);
    for (const char* suffix : {"-wal", "-shm"}) {
        if (fs::exists(path + suffix)) Rename(path + suffix, aside + suffix);
    }
    Log::Error(path + " is damaged (" + reason + "): moved it to " + aside + " and started with an empty store");
}

}  // namespace

SaveDatabase::SaveDatabase(const std::string& dataDir) : _prefs(std::make_unique<PreferenceStore>(*this)) {
    Open(dataDir);
}

SaveDatabase::~SaveDatabase() = default;

void SaveDatabase::Open(const std::string& dataDir) {
    Close();
    std::error_code error;
    fs::create_directories(dataDir, error);
    if (error) throw DatabaseError("cannot create the data folder " + dataDir + ": " + error.message());
    std::string path = (fs::path(dataDir) / kFileName).string();
    if (Damage damage = ProbeFile(path)) MoveAside(path, *damage);
    auto database = std::make_unique<Database>(path);
    database->Execute("CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY, type TEXT NOT NULL, value)");
    database->Execute("PRAGMA wal_autocheckpoint=" + std::to_string(kCheckpointPages));
    database->Execute("PRAGMA journal_size_limit=" + std::to_string(kLogBytesKept));
    _database = std::move(database);
    ++_generation;
}

void SaveDatabase::Close() {
    _database.reset();
}

Database& SaveDatabase::Get() {
    if (!_database) throw std::logic_error("save.db is not open: open the engine's SaveDatabase first");
    return *_database;
}

PreferenceStore& SaveDatabase::Prefs() {
    _prefs->Sync();  // fail here, not at the first read, when save.db is closed
    return *_prefs;
}

SaveDatabase* SaveDatabase::Find(const Engine* engine) {
    if (!engine) engine = Engine::HasCurrent() ? &Engine::Current() : nullptr;
    return engine ? engine->GetSystem<SaveDatabase>() : nullptr;
}

SaveDatabase& SaveDatabase::For(const Engine* engine) {
    SaveDatabase* save = Find(engine);
    if (!save) throw std::logic_error("save.db is not open: the engine has no SaveDatabase");
    return *save;
}

SaveDatabase& SaveDatabase::Current() {
    return For(&Engine::Current());
}
