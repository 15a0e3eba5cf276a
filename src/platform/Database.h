#pragma once
// A small RAII layer over SQLite for save.db: one connection, prepared statements, short transactions.
// Every write helper commits before it returns, so a returned call is on disk (WAL, synchronous=FULL).

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

class DatabaseError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A value bound to or read from a statement column.
using DbValue = std::variant<std::monostate, int64_t, double, std::string>;

class Statement {
public:
    Statement(sqlite3* db, const std::string& sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    Statement& Bind(int index, const DbValue& value);  // 1-based, as in SQLite
    // Advances to the next row; false when there are no more rows.
    bool Step();
    void Reset();

    DbValue Column(int index) const;  // 0-based
    int64_t ColumnInt(int index) const;
    double ColumnDouble(int index) const;
    std::string ColumnText(int index) const;
    bool ColumnIsNull(int index) const;
    int ColumnCount() const;

private:
    sqlite3* _db;
    sqlite3_stmt* _stmt = nullptr;
};

class Database {
public:
    // Opens (creating if needed) the database file and turns on WAL with full synchronisation.
    // Throws DatabaseError when the file cannot be opened or is not a database.
    explicit Database(const std::string& path);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    const std::string& Path() const { return _path; }
    sqlite3* Handle() const { return _db; }

    void Execute(const std::string& sql);
    // Runs one statement with parameters inside its own transaction.
    void Run(const std::string& sql, const std::vector<DbValue>& params = {});
    // Returns every row of a query.
    std::vector<std::vector<DbValue>> Query(const std::string& sql, const std::vector<DbValue>& params = {});
    // "ok" when PRAGMA integrity_check passes.
    std::string IntegrityCheck();

private:
    std::string _path;
    sqlite3* _db = nullptr;
};

// Runs its body in one transaction: commits on Commit(), rolls back when destroyed without it.
class Transaction {
public:
    explicit Transaction(Database& db);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void Commit();

private:
    Database& _db;
    bool _done = false;
};
