/*
 * Holds the player's progress and settings as plain integers and moves them to and from encrypted
 * entries. Load has to run before the values mean anything, and changes made in memory last only
 * once Save is called. StageScore is the exception, being neither loaded nor saved.
 */
#include "game/ScoreManager.h"

#include "game/EncryptedPlayerPrefs.h"
#include "game/FormatError.h"
#include "platform/ContentError.h"
#include "platform/Log.h"
#include "platform/SaveDatabase.h"
#include "platform/SaveTransaction.h"
#include "platform/Settings.h"

#include <algorithm>

namespace {

// A damaged entry must not stop the game at every launch; the stored text is kept for inspection.
int ReadStored(const char* key) {
    try {
        return EncryptedPlayerPrefs::GetInt(key);
    } catch (const FormatError& error) {
        EncryptedPlayerPrefs::KeepDamaged(key, std::string("is not an integer (") + error.what() + "); using 0");
        return 0;
    }
}

}  // namespace

void ScoreManager::Initialize() {
    TotalScore = 0;
    StageScore = 0;
    StageLv = 1;
    PlayedStageLv = 0;
    InterstitialCount = 0;
    RewardCount = 0;
    Vibration = 1;
    Sound = 1;
    RoomStatus = 0;
}

void ScoreManager::Load() {
    std::string cipherKey = Settings::Of(GetEngine()).String("/cipherKey");
    if (cipherKey.empty()) throw ContentError("settings: \"cipherKey\" is missing or empty (are the settings loaded?)");
    // Has to come before the first ReadStored, because the entries are read with this key.
    EncryptedPlayerPrefs::SetKey(cipherKey);
    TotalScore = ReadStored("bestScore");
    // Caps a stored level above MaxStageLv, the same bound that RaiseStageLv keeps. Low values
    // pass through, and GameManager::Start resets those of 0 or less.
    StageLv = std::min(ReadStored("stageNo"), MaxStageLv);
    PlayedStageLv = ReadStored("playedStageNo");
    InterstitialCount = ReadStored("intCnt");
    RewardCount = ReadStored("rwdCnt");
    Vibration = ReadStored("Vibration");
    Sound = ReadStored("Sound");
    RoomStatus = ReadStored("RoomSts");
}

void ScoreManager::RaiseStageLv() {
    if (StageLv < MaxStageLv) StageLv += 1;
}

void ScoreManager::Save() {
    // Groups the eight writes into one transaction, so the level and the counters belong to the
    // same save.
    SaveTransaction save(SaveDatabase::For(GetEngine()));
    EncryptedPlayerPrefs::SetInt("stageNo", StageLv);
    EncryptedPlayerPrefs::SetInt("playedStageNo", PlayedStageLv);
    EncryptedPlayerPrefs::SetInt("bestScore", TotalScore);
    EncryptedPlayerPrefs::SetInt("intCnt", InterstitialCount);
    EncryptedPlayerPrefs::SetInt("rwdCnt", RewardCount);
    EncryptedPlayerPrefs::SetInt("Vibration", Vibration);
    EncryptedPlayerPrefs::SetInt("Sound", Sound);
    EncryptedPlayerPrefs::SetInt("RoomSts", RoomStatus);
}
