#pragma once
// The player's progress, held in memory and stored enciphered through EncryptedPlayerPrefs. The game
// controller loads it once at start; whoever changes a value that must survive a restart calls Save().
// A Load on an empty store gives 0 everywhere; the game controller takes StageLv <= 0 as a fresh
// install and calls Initialize. A component of the main scene with no authored fields.

#include "platform/Component.h"

class ScoreManager : public Component {
public:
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
    // An entry that does not decipher to an integer reads as missing (0) and is logged by key; the entry
    // itself stays as it is until the next Save overwrites it. Throws ContentError without the setting.
    void Load();
    // Writes the eight stored values, each durable when its write returns.
    void Save();
};
