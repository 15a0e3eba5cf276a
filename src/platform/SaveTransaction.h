#pragma once
// One game event's writes to save.db, committed together: a kill at any instant leaves either all of
// them on disk or none. Everything written while it is open joins it: preference entries
// (PreferenceStore) and the rows of the outside services (an analytics report of the event). Scopes
// nest; the outermost one commits when it ends.
//
//     {
//         SaveTransaction clear(SaveDatabase::For(GetEngine()));
//         progression->NewProgressionEvent(...);   // the report of the clear
//         score.StageLv += 1; score.Save();        // the level
//         SaveRoom::SetMoney(money + reward);      // and its reward
//     }                                            // one commit
//
// A failed commit is not an exception for the game: the store logs it and keeps its changes in memory
// for the next write (see PreferenceStore.h); the service rows of the event are lost with it. Keep the
// scope synchronous: no co_await inside, so that no other event's writes can slip in.

class SaveDatabase;

class SaveTransaction {
public:
    // A transaction on `save`'s file; its depth is that file's (another engine's save.db is not in it).
    explicit SaveTransaction(SaveDatabase& save);
    ~SaveTransaction();
    SaveTransaction(const SaveTransaction&) = delete;
    SaveTransaction& operator=(const SaveTransaction&) = delete;

private:
    SaveDatabase& _save;
};
