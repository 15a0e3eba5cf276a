#pragma once
// The game's sounds as content: content/audio/sounds.json names every sound effect and the music track,
// with the file that holds it (OGG Vorbis, relative to the bank's folder) and its level.
//
//     { "music": { "file": "music.ogg", "volume": 0.5 },
//       "duckedMusicVolume": 0.3,
//       "sounds": { "wrap": { "file": "wrap.ogg", "volume": 0.8, "minIntervalMs": 90 }, ... } }
//
// `volume` (0..1, default 1) is the sound's own level under the player's volume. `minIntervalMs`
// (default 0) is how soon the same sound may play again: a burst of requests (a count-up asking every
// frame, a rope catching three pins at once) plays as a paced series instead of one loud smear.
// `duckedMusicVolume` (0..1, default 0.3) is the fraction of the music's level left while something
// louder (an ad) plays over it.

#include <map>
#include <optional>
#include <string>

// A sound's file is content like any other: it must lie inside the content folder (no absolute path, no
// "..", no symbolic link out) and be a regular file of at most contentLimits.audioBytes, or the bank is
// bad content. Whether the file is there and decodes is the player's concern, not the bank's: a sound
// that cannot be played is left out with a log line (see Audio.h), since a missing click should never
// stop the game.

struct SoundEntry {
    std::string file;  // full path
    float volume = 1;
    double minIntervalMs = 0;
};

struct SoundBank {
    std::map<std::string, SoundEntry> sounds;
    std::optional<SoundEntry> music;
    float duckedMusicVolume = 0.3f;

    // Reads <contentFolder>/audio/sounds.json; ContentError naming the file and the field for anything
    // malformed, and for a sound file the rules above refuse.
    static SoundBank Read(const std::string& contentFolder);
};
