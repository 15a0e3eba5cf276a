/*
 * Registers a recording with an Audio system for as long as the recording lives, and answers
 * queries over the plays gathered in it.
 */
#include "platform/audio/AudioRecording.h"

#include "platform/audio/Audio.h"

#include <algorithm>

AudioRecording::AudioRecording(Audio& audio) : _audio(&audio) {
    audio._recordings.push_back(this);
}

AudioRecording::~AudioRecording() {
    // Audio's list holds a raw pointer, so it must go before this object does.
    if (_audio) std::erase(_audio->_recordings, this);
}

std::vector<std::string> AudioRecording::Names() const {
    std::vector<std::string> names;
    for (const SoundPlayed& play : _plays) names.push_back(play.name);
    return names;
}

int AudioRecording::Count(const std::string& name) const {
    return int(std::count_if(_plays.begin(), _plays.end(), [&](const SoundPlayed& play) { return play.name == name; }));
}

void AudioRecording::Clear() {
    _plays.clear();
    _musicLevels.clear();
}
