#include "platform/SaveTransaction.h"

#include "platform/Database.h"
#include "platform/PreferenceStore.h"
#include "platform/SaveDatabase.h"

SaveTransaction::SaveTransaction(SaveDatabase& save) : _save(save) {
    if (_save._transactionDepth > 0) {
        ++_save._transactionDepth;
        return;
    }
    PreferenceStore& store = _save.Prefs();  // throws when save.db is not open, before anything is counted
    ++_save._transactionDepth;
    _save._transactionBegun = false;
    try {
        _save.Get().Execute("BEGIN IMMEDIATE");
        _save._transactionBegun = true;
    } catch (const DatabaseError& error) {
        store.WriteFailed(error.what());
    }
}

SaveTransaction::~SaveTransaction() {
    if (--_save._transactionDepth > 0) return;
    if (!_save._transactionBegun || !_save.IsOpen()) return;  // the changes stay pending for the next write
    PreferenceStore& store = _save.Prefs();
    Database& db = _save.Get();
    try {
        store.WritePending(db);
        db.Execute("COMMIT");
        store.WriteSucceeded();
    } catch (const DatabaseError& error) {
        // After a failed COMMIT SQLite may keep the transaction open; end it so the next write starts clean.
        try {
            db.Execute("ROLLBACK");
        } catch (const DatabaseError&) {
        }
        store.WriteFailed(error.what());
    }
}
