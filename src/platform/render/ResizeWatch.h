#pragma once
// Tells a picture shown at a steady size from one whose size animates (a pulse, a pop-in). Pictures are
// rasterised at the exact size they are shown, so the software renderer copies them one to one, which is
// both the sharpest and by far the cheapest copy. A picture that keeps asking for new sizes would be
// rasterised every frame that way, so once it has had `MaxNewSizes` new sizes within `WindowFrames`
// frames it is drawn scaled from a few size buckets until it settles again.

#include <deque>
#include <string>
#include <unordered_map>

class ResizeWatch {
public:
    static constexpr int MaxNewSizes = 3;
    static constexpr int WindowFrames = 60;

    // True when `key` may be rasterised at a new exact size on `frame`.
    bool MayRasteriseNewSize(const std::string& key, int frame) const;
    // `key` was rasterised at a new exact size on `frame`.
    void NoteNewSize(const std::string& key, int frame);
    // Forgets the keys with no new size in the last `WindowFrames` frames (an unknown key gets the same
    // answer). Called once a frame; without it every text ever shown, each number of a count-up and
    // every stage's title, would stay here for the rest of the run.
    void ForgetSettled(int frame);
    int KeyCount() const { return static_cast<int>(_newSizeFrames.size()); }

private:
    std::unordered_map<std::string, std::deque<int>> _newSizeFrames;  // the last few, oldest first
};
