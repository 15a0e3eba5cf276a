// save.db on a disk that fills up (a test VFS whose writes fail as a full disk's do): the game goes on
// with its progress in memory, tells the player once, and stores everything at the first save that
// finds room again; and the write-ahead log stays small however much is written.

#include "game/ScoreManager.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "room/SaveRoom.h"
#include "stage/StageManager.h"
#include "support/DiskFullVfs.h"
#include "support/GameHarness.h"
#include "support/ReferenceCipher.h"
#include "support/SaveDbTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace {

// Plays two stage clears in the real game, the first on a full disk and the second with room
// again, then reads save.db through a second connection. The order matters: the second clear's
// save must also carry what the first could not store. A separate test overwrites a few keys many
// times and measures the log file beside the database.
const Vec2 kGoal{0, 3.2f};

void ClearAndGoOn(GameHarness& game) {
    ASSERT_TRUE(game.DragHand(kGoal));
    game.Release();
    ASSERT_TRUE(game.WaitForStageButton("NextButton"));
    // Taken before the tap, so that the wait below can tell the next stage from the cleared one.
    StageManager* cleared = game.Stage();
    game.TapStageButton("NextButton");
    ASSERT_TRUE(game.WaitForStagePlaying(cleared)) << "the fade and the touch come back";
}

int CountContaining(const LogCapture& log, const std::string& fragment) {
    return static_cast<int>(std::count_if(log.Lines().begin(), log.Lines().end(), [&](const std::string& line) {
        return line.find(fragment) != std::string::npos;
    }));
}

TEST(StorageFaultTest, AFullDiskNeverStopsTheFlowAndTheNextSaveStoresWhatWasKept) {
    DiskFullVfs::Install();
    GameHarness game;
    ASSERT_TRUE(game.StartFromTitle());
    GameObject* notice = game.Find("NoticeCanvas/SaveNotice");
    ASSERT_TRUE(notice);
    EXPECT_FALSE(notice->ActiveInHierarchy());

    DiskFullVfs::SetFull(true);
    LogCapture log;
    ClearAndGoOn(game);
    EXPECT_EQ(game.Score().StageLv, 2);
    EXPECT_FLOAT_EQ(SaveRoom::Money(), 20.f) << "the reward is kept in memory";
    EXPECT_EQ(CountContaining(log, "[error] cannot save to"), 1) << "logged once, not at every change";
    EXPECT_TRUE(notice->ActiveInHierarchy()) << "the player is told";
    EXPECT_TRUE(PreferenceStore::Current().HasUnsavedChanges());
    game.Seconds(4);
    EXPECT_FALSE(notice->ActiveInHierarchy()) << "the notice goes by itself";

    DiskFullVfs::SetFull(false);
    ClearAndGoOn(game);
    EXPECT_FALSE(PreferenceStore::Current().HasUnsavedChanges());
    // A separate connection sees only what was committed, not what the store still holds in
    // memory.
    Database reader(game.SaveDb().Path());
    auto stored = [&reader](const std::string& key) {
        auto rows = reader.Query("SELECT value FROM prefs WHERE key = ?1", {key});
        return rows.empty() ? DbValue{} : rows[0][0];
    };
    EXPECT_EQ(stored(ReferenceCipher("QuietHarborPins", "stageNo")), DbValue(ReferenceCipher("QuietHarborPins", "3")));
    // The clear to level 2 pays 10 * trunc(2 * 0.5) + 10 = 20 and the one to level 3 pays 10 *
    // trunc(3 * 0.5) + 10 = 20.
    EXPECT_EQ(stored("Money"), DbValue(40.0)) << "both rewards reached the disk";
}

class WriteAheadLogTest : public SaveDbTest {};

TEST_F(WriteAheadLogTest, StaysSmallWhateverIsWritten) {
    PreferenceStore& store = PreferenceStore::Current();
    const std::string value(6000, 'v');
    // The 500 writes cycle through 50 keys, so only about 300 KB of values stay live while ten
    // times that is written.
    for (int i = 0; i < 500; ++i) store.SetString("key" + std::to_string(i % 50), value + std::to_string(i));
    // Measured while the store is still open, since SQLite normally deletes the log when the last
    // connection closes.
    auto walBytes = std::filesystem::file_size(SavePath() + "-wal");
    EXPECT_LT(walBytes, 600u * 1024) << "3 MB were written through it";
}

}  // namespace
