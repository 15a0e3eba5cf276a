/*
 * Keeps, for each key, the frames of its latest new sizes and judges by the oldest of them whether
 * another one is allowed.
 */
#include "platform/render/ResizeWatch.h"

bool ResizeWatch::MayRasteriseNewSize(const std::string& key, int frame) const {
    auto found = _newSizeFrames.find(key);
    if (found == _newSizeFrames.end()) return true;
    const std::deque<int>& frames = found->second;
    // With new sizes noted on frames 10, 11 and 12, frame 69 is refused and frame 70 allowed,
    // since 70 - 10 reaches 60.
    return static_cast<int>(frames.size()) < MaxNewSizes || frame - frames.front() >= WindowFrames;
}

void ResizeWatch::NoteNewSize(const std::string& key, int frame) {
    std::deque<int>& frames = _newSizeFrames[key];
    frames.push_back(frame);
    while (static_cast<int>(frames.size()) > MaxNewSizes) frames.pop_front();
}

void ResizeWatch::ForgetSettled(int frame) {
    if (frame % WindowFrames != 0) return;
    std::erase_if(_newSizeFrames, [frame](const auto& entry) { return frame - entry.second.back() >= WindowFrames; });
}
