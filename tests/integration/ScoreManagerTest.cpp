/*
 * Covers the round trip of game progress through ScoreManager and the enciphered preference store.
 * Tests fill a manager, save it, then load a second one, so that nothing can pass merely because
 * it was still in memory. The remaining cases change the cipher key, the stored level or a single
 * entry in between, and check which values fall back to zero or to the fresh-install defaults.
 */
#include "game/ScoreManager.h"

#include "game/EncryptedPlayerPrefs.h"
#include "platform/ContentError.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "support/ReferenceCipher.h"
#include "support/SaveDbTest.h"

#include <gtest/gtest.h>

#include <array>

namespace {

// StageScore is left out because it does not survive a save; the tests check it separately. The
// order here must match the literal arrays in the expectations.
std::array<int, 8> StoredValues(const ScoreManager& s) {
    return {s.TotalScore,  s.StageLv,   s.PlayedStageLv, s.InterstitialCount,
            s.RewardCount, s.Vibration, s.Sound,         s.RoomStatus};
}

// How the game controller starts: a stored level of 0 or less is a fresh install.
void LoadAtStart(ScoreManager& score) {
    score.Load();
    if (score.StageLv <= 0) score.Initialize();
}

// As in the game, the progress is loaded (which hands over the cipher key) before it is changed and saved.
void LoadAndFill(ScoreManager& score) {
    score.Load();
    score.TotalScore = 11;
    // Nonzero on purpose: after a save and a load the field must read 0, which shows that it was
    // not stored.
    score.StageScore = 99;
    score.StageLv = 12;
    score.PlayedStageLv = 12;
    score.InterstitialCount = 5;
    score.RewardCount = 3;
    score.Vibration = 0;
    score.Sound = 1;
    score.RoomStatus = 2;
}

class ScoreManagerTest : public SaveDbTest {};

TEST_F(ScoreManagerTest, AnEmptyStoreIsAFreshInstall) {
    ScoreManager loaded;
    loaded.Load();
    EXPECT_EQ(StoredValues(loaded), (std::array<int, 8>{0, 0, 0, 0, 0, 0, 0, 0}));

    ScoreManager started;
    LoadAtStart(started);
    // Load alone leaves zeros; it is Initialize that sets the level, vibration and sound to 1.
    EXPECT_EQ(StoredValues(started), (std::array<int, 8>{0, 1, 0, 0, 0, 1, 1, 0}));
    EXPECT_EQ(started.StageScore, 0);
}

TEST_F(ScoreManagerTest, SavedProgressComesBackInTheNextRun) {
    ScoreManager saved;
    LoadAndFill(saved);
    saved.Save();
    Reopen();

    ScoreManager loaded;
    LoadAtStart(loaded);
    EXPECT_EQ(StoredValues(loaded), StoredValues(saved));
    EXPECT_EQ(loaded.StageScore, 0);
    // One row for each of the eight values in StoredValues, so a row for StageScore would show up
    // here as a ninth.
    EXPECT_EQ(PrefCount(), 8);
    // Stored under the product cipher key from the settings, key and value both enciphered.
    auto row = PrefRow(ReferenceCipher(kCipherKey, "stageNo"));
    ASSERT_EQ(row.size(), 1u);
    EXPECT_EQ(std::get<std::string>(row[0][1]), ReferenceCipher(kCipherKey, "12"));
}

TEST_F(ScoreManagerTest, AnotherCipherKeyFindsNoProgress) {
    ScoreManager saved;
    LoadAndFill(saved);
    saved.Save();
    // Entry names are enciphered too, so under another key the lookups miss the old rows and every
    // value reads as 0 instead of as garbled text.
    settings.Replace({{"cipherKey", "OtherHarborPins"}, {"defaultCipherKey", kDefaultCipherKey}});
    ScoreManager loaded;
    loaded.Load();
    EXPECT_EQ(StoredValues(loaded), (std::array<int, 8>{0, 0, 0, 0, 0, 0, 0, 0}));
}

TEST_F(ScoreManagerTest, AStoredLevelOfZeroOrBelowResetsEverything) {
    // Zero and a negative level both meet the start condition, and the other filled values, such
    // as the total of 11, must be reset along with the level.
    for (int level : {0, -4}) {
        SCOPED_TRACE(level);
        ScoreManager saved;
        LoadAndFill(saved);
        saved.StageLv = level;
        saved.Save();
        ScoreManager started;
        LoadAtStart(started);
        EXPECT_EQ(StoredValues(started), (std::array<int, 8>{0, 1, 0, 0, 0, 1, 1, 0}));
    }
}

TEST_F(ScoreManagerTest, ADamagedEntryReadsAsMissingAndIsLoggedButKept) {
    ScoreManager saved;
    LoadAndFill(saved);
    saved.Save();
    const std::string storedKey = ReferenceCipher(kCipherKey, "intCnt");
    // Plain text placed under the enciphered name stands for a value that cannot be read back as a
    // number. Only this entry may fall to 0; its neighbours keep 12 and 3.
    PreferenceStore::Current().SetString(storedKey, "12x");

    LogCapture log;
    ScoreManager loaded;
    loaded.Load();

    EXPECT_EQ(loaded.InterstitialCount, 0);
    EXPECT_EQ(loaded.StageLv, 12);
    EXPECT_EQ(loaded.RewardCount, 3);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(log.Lines()[0].starts_with("[error] "));
    EXPECT_TRUE(log.Contains("\"intCnt\""));
    EXPECT_EQ(PreferenceStore::Current().GetString(storedKey), "12x");

    // Loading leaves the damaged text in place, but this Save overwrites it with an enciphered 0.
    // The old text must by then be in prefs_damaged, or it would be lost.
    loaded.Save();
    EXPECT_EQ(PreferenceStore::Current().GetString(storedKey), ReferenceCipher(kCipherKey, "0"));
    auto kept = Db().Query("SELECT type, value FROM prefs_damaged WHERE key = ?1", {storedKey});
    ASSERT_EQ(kept.size(), 1u) << "the damaged text outlives the Save that replaced it";
    EXPECT_EQ(std::get<std::string>(kept[0][1]), "12x");
}

TEST_F(ScoreManagerTest, LoadNeedsTheCipherKeySetting) {
    // The default key is still set, yet Load must throw and not fall back to it.
    settings.Replace({{"defaultCipherKey", kDefaultCipherKey}});
    ScoreManager score;
    EXPECT_THROW(score.Load(), ContentError);
}

}  // namespace
