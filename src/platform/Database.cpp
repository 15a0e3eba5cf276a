/*
 * Wraps an SQLite connection so that failed opens, binds and steps become DatabaseError and
 * handles are released by scope. Run and Query build a temporary Statement, bind the parameters in
 * order and step it, while Execute hands its text straight to the connection. A Transaction groups
 * such calls; outside one, SQLite commits each writing statement by itself. Statement and
 * Transaction only refer to the connection, so the Database must outlive them.
 */
#include "platform/Database.h"

#include "platform/WebPage.h"

#include <sqlite3.h>

Statement::Statement(sqlite3* db, const std::string& sql) : _db(db) {
    // Only the first statement in the text is compiled. On failure SQLite leaves _stmt null, so
    // nothing needs finalizing even though the destructor will not run.
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &_stmt, nullptr) != SQLITE_OK)
        throw DatabaseError(std::string("SQL error: ") + sqlite3_errmsg(db) + " in: " + sql);
}

Statement::~Statement() {
    sqlite3_finalize(_stmt);
}

// A statement that has been stepped must be Reset before it is bound again, or SQLite refuses the
// value and this throws.
Statement& Statement::Bind(int index, const DbValue& value) {
    int rc = SQLITE_OK;
    if (std::holds_alternative<std::monostate>(value)) rc = sqlite3_bind_null(_stmt, index);
    if (auto* i = std::get_if<int64_t>(&value)) rc = sqlite3_bind_int64(_stmt, index, *i);
    if (auto* d = std::get_if<double>(&value)) rc = sqlite3_bind_double(_stmt, index, *d);
    // The explicit length keeps embedded zero bytes, and SQLITE_TRANSIENT makes SQLite copy the
    // text, so the value may be gone before Step.
    if (auto* s = std::get_if<std::string>(&value))
        rc = sqlite3_bind_text(_stmt, index, s->c_str(), static_cast<int>(s->size()), SQLITE_TRANSIENT);
    if (rc != SQLITE_OK) throw DatabaseError(std::string("SQL bind error: ") + sqlite3_errmsg(_db));
    return *this;
}

bool Statement::Step() {
    int rc = sqlite3_step(_stmt);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    throw DatabaseError(std::string("SQL error: ") + sqlite3_errmsg(_db));
}

void Statement::Reset() {
    sqlite3_reset(_stmt);
    // sqlite3_reset alone keeps the old values; after clearing, a parameter not bound again is
    // NULL.
    sqlite3_clear_bindings(_stmt);
}

DbValue Statement::Column(int index) const {
    switch (sqlite3_column_type(_stmt, index)) {
        case SQLITE_INTEGER:
            return static_cast<int64_t>(sqlite3_column_int64(_stmt, index));
        case SQLITE_FLOAT:
            return sqlite3_column_double(_stmt, index);
        case SQLITE_NULL:
            return std::monostate{};
        default:
            // Blobs arrive here too and come back as a string of their bytes.
            return ColumnText(index);
    }
}

int64_t Statement::ColumnInt(int index) const {
    return sqlite3_column_int64(_stmt, index);
}
double Statement::ColumnDouble(int index) const {
    return sqlite3_column_double(_stmt, index);
}
int Statement::ColumnCount() const {
    return sqlite3_column_count(_stmt);
}
bool Statement::ColumnIsNull(int index) const {
    return sqlite3_column_type(_stmt, index) == SQLITE_NULL;
}

std::string Statement::ColumnText(int index) const {
    const unsigned char* text = sqlite3_column_text(_stmt, index);
    if (!text) return {};
    // The size is asked for after the text, because sqlite3_column_text may convert the value and
    // the count must match the converted form.
    return std::string(reinterpret_cast<const char*>(text), static_cast<size_t>(sqlite3_column_bytes(_stmt, index)));
}

Database::Database(const std::string& path) : _path(path) {
    if (sqlite3_open_v2(path.c_str(), &_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                        nullptr) != SQLITE_OK) {
        // A failed open usually still yields a handle that must be closed; the message belongs to
        // that handle, so it is copied first.
        std::string message = _db ? sqlite3_errmsg(_db) : "out of memory";
        sqlite3_close(_db);
        _db = nullptr;
        throw DatabaseError("cannot open " + path + ": " + message);
    }
    sqlite3_busy_timeout(_db, 2000);
    // The web page copies the save folder to IndexedDB after each commit (WebPage::SaveCommitted); the
    // hook runs just before the commit is written, and the copy starts once the running code has returned.
    if (WebPage::IsWeb())
        sqlite3_commit_hook(
            _db,
            [](void*) {
                WebPage::SaveCommitted();
                // Any other result would make SQLite turn the commit into a rollback.
                return 0;
            },
            nullptr);
    try {
        // Reading the schema is what detects a file that is not a database at all. The browser's file
        // system has no shared memory for WAL's index, and one thread needs none: a rollback journal there.
        Execute(WebPage::IsWeb() ? "PRAGMA journal_mode=DELETE" : "PRAGMA journal_mode=WAL");
        Execute("PRAGMA synchronous=FULL");
    } catch (...) {
        // The destructor does not run when a constructor throws, so the connection is closed here.
        sqlite3_close(_db);
        _db = nullptr;
        throw;
    }
}

Database::~Database() {
    sqlite3_close(_db);
}

void Database::Execute(const std::string& sql) {
    char* error = nullptr;
    if (sqlite3_exec(_db, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        std::string message = error ? error : "unknown error";
        sqlite3_free(error);
        throw DatabaseError("SQL error in " + _path + ": " + message);
    }
}

void Database::Run(const std::string& sql, const std::vector<DbValue>& params) {
    Statement statement(_db, sql);
    for (size_t i = 0; i < params.size(); ++i) statement.Bind(static_cast<int>(i) + 1, params[i]);
    statement.Step();
}

std::vector<std::vector<DbValue>> Database::Query(const std::string& sql, const std::vector<DbValue>& params) {
    Statement statement(_db, sql);
    for (size_t i = 0; i < params.size(); ++i) statement.Bind(static_cast<int>(i) + 1, params[i]);
    std::vector<std::vector<DbValue>> rows;
    while (statement.Step()) {
        int columns = statement.ColumnCount();
        std::vector<DbValue> row;
        for (int c = 0; c < columns; ++c) row.push_back(statement.Column(c));
        rows.push_back(std::move(row));
    }
    return rows;
}

std::string Database::IntegrityCheck() {
    Statement statement(_db, "PRAGMA integrity_check");
    if (!statement.Step()) return "no answer";
    return statement.ColumnText(0);
}

Transaction::Transaction(Database& db) : _db(db) {
    // IMMEDIATE takes the write lock now, so a competing writer shows up here and not halfway
    // through the body. SQLite does not nest BEGIN: a second Transaction on the same connection
    // throws.
    _db.Execute("BEGIN IMMEDIATE");
}

Transaction::~Transaction() {
    if (_done) return;
    try {
        _db.Execute("ROLLBACK");
    } catch (...) {
    }
}

void Transaction::Commit() {
    _db.Execute("COMMIT");
    // Set only once COMMIT has succeeded; if it throws, the destructor still tries to roll back.
    _done = true;
}
