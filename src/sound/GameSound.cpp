/*
 * Turns a game sound into the name of its entry in the sound bank. The switch covers every
 * enumerator and has no default, so a new sound needs a case here as well as its place in
 * AllGameSounds and an entry in the bank.
 */
#include "sound/GameSound.h"

const char* SoundName(GameSound sound) {
    switch (sound) {
        case GameSound::Button:
            return "button";
        case GameSound::DragStart:
            return "drag";
        case GameSound::Wrap:
            return "wrap";
        case GameSound::Unwrap:
            return "unwrap";
        case GameSound::Tension:
            return "tension";
        case GameSound::Goal:
            return "goal";
        case GameSound::Clear:
            return "clear";
        case GameSound::CoinTick:
            return "coin";
        case GameSound::Fail:
            return "fail";
        case GameSound::Purchase:
            return "purchase";
        case GameSound::Refused:
            return "refused";
        case GameSound::RoomSwitch:
            return "room_switch";
        case GameSound::AdOpen:
            return "ad_open";
        case GameSound::AdClose:
            return "ad_close";
    }
    // Reached only by a value outside the enumeration, which gets an empty name instead of a null
    // pointer.
    return "";
}
