#pragma once
// Stored rasters read from the disk cache on a worker thread before they are drawn. A scene names its
// sprites while it loads, several frames before the first of them is drawn, and reading a full-screen
// raster back (file, checksum, picture) costs milliseconds that the frame loop would otherwise wait for.
//
//     RasterReadAhead ahead(disk);
//     ahead.Request(hash, bytes, frame);         // when the sprite is named: reads every size stored for it
//     ...
//     auto stored = ahead.Take(hash, bytes, w, h);  // when it is drawn: the raster, read ahead or read now
//
// Take() always answers as RasterDiskCache::Load() would: a source still waiting in the queue is taken
// out of it and read on the caller's thread, one being read is waited for, and a size the worker did not
// find is looked for on disk. Rasters read ahead and not taken are dropped by DropRequestedBefore(), so
// sprites that a scene names but does not show soon do not hold memory. Not for a browser, which has no
// threads (its disk cache is off, so it makes none).

#include "platform/render/RasterDiskCache.h"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <thread>
#include <utility>

class RasterReadAhead {
public:
    // Starts the worker (with a disk cache; without one every Take() reads nothing).
    explicit RasterReadAhead(RasterDiskCache disk);
    // Waits for the file being read now; what is still queued is not read.
    ~RasterReadAhead();
    RasterReadAhead(const RasterReadAhead&) = delete;
    RasterReadAhead& operator=(const RasterReadAhead&) = delete;

    // Queues reading every raster stored for that source file (once; later requests only renew `frame`).
    void Request(uint64_t sourceHash, size_t sourceBytes, int frame);
    // The raster stored for a request of `width` x `height` of that source (see the top of this file).
    RasterDiskCache::Stored Take(uint64_t sourceHash, size_t sourceBytes, int width, int height);
    // Drops the rasters read ahead for sources last requested before `frame` and not taken yet.
    void DropRequestedBefore(int frame);

    // Rasters read ahead and not taken (for tests).
    int HeldCount() const;

private:
    using SourceKey = std::pair<uint64_t, size_t>;  // hash and byte size of the SVG
    enum class State { Queued, Reading, Read };
    struct Source {
        State state = State::Queued;
        int requestedFrame = 0;
        std::map<std::pair<int, int>, RasterDiskCache::Stored> rasters;  // by request size
    };

    void Work();

    const RasterDiskCache _disk;
    mutable std::mutex _mutex;
    std::condition_variable _changed;
    std::map<SourceKey, Source> _sources;
    std::deque<SourceKey> _queue;
    bool _stopping = false;
    std::thread _worker;
};
