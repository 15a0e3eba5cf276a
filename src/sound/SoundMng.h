#pragma once
// Game events to the engine's audio, as VibrationMng is for the vibrator: the one place game code plays a
// sound from. A component passes its own engine (GetEngine()); without an engine or an Audio system
// (tools, bare tests) every call does nothing.

#include "sound/GameSound.h"

class Audio;
class Engine;

class SoundMng {
public:
    // The engine's audio system, or nullptr.
    static Audio* EngineAudio(const Engine* engine);
    static void Play(const Engine* engine, GameSound sound);
    // A full-screen ad opened (true) or closed: its sound, and the music ducks under the ad meanwhile.
    static void SetAdShown(const Engine* engine, bool shown);
};
