#pragma once
// Everything in the game that makes a sound, one entry per event. Each is an entry of the sound bank
// (content/audio/sounds.json) by the name SoundName gives; the bank's entry sets its level and how often
// it may repeat.

enum class GameSound {
    Button,      // a screen or panel button pushed
    DragStart,   // the finger goes down to drag the hand
    Wrap,        // the rope catches on a pin
    Unwrap,      // the rope comes off its last pin
    Tension,     // the rope folds back near the angle at which it comes off
    Goal,        // the hand enters the goal
    Clear,       // the success panel appears
    CoinTick,    // the money label counts up by one
    Fail,        // the stage is failed
    Purchase,    // a furniture variant is bought
    Refused,     // a purchase without the money for it
    RoomSwitch,  // the room screen moves to the next or previous room
    AdOpen,      // a full-screen ad opens
    AdClose,     // ... and closes
};

inline constexpr GameSound AllGameSounds[] = {
    GameSound::Button,  GameSound::DragStart,  GameSound::Wrap,     GameSound::Unwrap,  GameSound::Tension,
    GameSound::Goal,    GameSound::Clear,      GameSound::CoinTick, GameSound::Fail,    GameSound::Purchase,
    GameSound::Refused, GameSound::RoomSwitch, GameSound::AdOpen,   GameSound::AdClose,
};

// The sound bank's name for it ("wrap").
const char* SoundName(GameSound sound);
