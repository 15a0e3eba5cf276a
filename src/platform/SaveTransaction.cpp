#include "platform/SaveTransaction.h"

#include "platform/Database.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "platform/SaveDatabase.h"

namespace {

int g_depth = 0;
// False when BEGIN itself failed: the writes of the scope then commit one by one, as outside a scope.
bool g_begun = false;

}  // namespace

SaveTransaction::SaveTransaction() {
    if (g_depth > 0) {
        ++g_depth;
        return;
    }
    PreferenceStore::Instance().Sync();  // throws when save.db is not open, before anything is counted
    ++g_depth;
    g_begun = false;
    try {
        SaveDatabase::Get().Execute("BEGIN IMMEDIATE");
        g_begun = true;
    } catch (const DatabaseError& error) {
        PreferenceStore::Instance().WriteFailed(error.what());
    }
}

SaveTransaction::~SaveTransaction() {
    if (--g_depth > 0) return;
    if (!g_begun || !SaveDatabase::IsOpen()) return;  // the changes stay pending for the next write
    PreferenceStore& store = PreferenceStore::Instance();
    Database& db = SaveDatabase::Get();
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

bool SaveTransaction::IsOpen() {
    return g_depth > 0;
}
