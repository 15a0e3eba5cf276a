#pragma once
// The player's progress, held in memory and stored enciphered through EncryptedPlayerPrefs. The game
// controller loads it once at start; whoever changes a value that must survive a restart calls Save().
// A Load on an empty store gives 0 everywhere; the game controller takes StageLv <= 0 as a fresh
// install and calls Initialize. A component of the main scene with no authored fields.

#include "platform/Component.h"

class ScoreManager : public Component {
public:
    // The highest progress level: a stored level above it is read as it, and a clear there stays there,
    // so that a damaged or hand-edited save can never overflow the level or the reward computed from it.
    static constexpr int MaxStageLv = 1'000'000'000;

    int TotalScore = 0;         // "bestScore"
    int StageScore = 0;         // not stored
    int StageLv = 0;            // "stageNo": the next stage to play, from 1
    int PlayedStageLv = 0;      // "playedStageNo": highest level whose start went to progression analytics
    int InterstitialCount = 0;  // "intCnt"
    int RewardCount = 0;        // "rwdCnt"
    int Vibration = 0;          // "Vibration", 1 = on
    int Sound = 0;              // "Sound", 1 = on
    int RoomStatus = 0;         // "RoomSts"

    // The defaults of a fresh install, in memory only.
    void Initialize();
    // Hands the product setting "cipherKey" to EncryptedPlayerPrefs, then reads the eight stored values.
    // An entry that does not decipher to an integer reads as missing (0), is logged by key and copied to
    // prefs_damaged before the next Save overwrites it. Throws ContentError without the setting.
    void Load();
    // Writes the eight stored values in one transaction (or in the game event's, when one is open).
    void Save();
    // StageLv + 1, stopping at MaxStageLv; in memory only.
    void RaiseStageLv();
};
