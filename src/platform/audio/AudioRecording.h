#pragma once
// What an Audio system plays while the recording exists, for tests: every effect that passed the rules
// (mute, pause, rate limits) with the frame and game time it started and its level, and every change of
// the music's level. It records with or without a device.
//
//     AudioRecording sounds(*engine.GetSystem<Audio>());
//     ... frames ...
//     EXPECT_EQ(sounds.Count("wrap"), 2);

#include <string>
#include <vector>

class Audio;

struct SoundPlayed {
    int frame = 0;           // Time::FrameCount() when played
    double gameSeconds = 0;  // Time::GameTime() when played
    std::string name;
    float volume = 0;  // the sound's level times the effects volume
};

struct MusicLevelChange {
    int frame = 0;
    double gameSeconds = 0;
    float level = 0;  // 0..1, 0 = silent
};

class AudioRecording {
public:
    explicit AudioRecording(Audio& audio);
    ~AudioRecording();
    AudioRecording(const AudioRecording&) = delete;
    AudioRecording& operator=(const AudioRecording&) = delete;

    const std::vector<SoundPlayed>& Plays() const { return _plays; }
    // The names played, in order.
    std::vector<std::string> Names() const;
    int Count(const std::string& name) const;
    const std::vector<MusicLevelChange>& MusicLevels() const { return _musicLevels; }
    void Clear();

private:
    friend class Audio;
    Audio* _audio;
    std::vector<SoundPlayed> _plays;
    std::vector<MusicLevelChange> _musicLevels;
};
