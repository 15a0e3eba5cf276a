#include "platform/render/RasterReadAhead.h"

#include <algorithm>

RasterReadAhead::RasterReadAhead(RasterDiskCache disk) : _disk(std::move(disk)) {
    // Started now, while the renderer starts, rather than at the first request: a thread started while
    // another thread is opening a shared library (the audio worker opens the mixer) waits for the
    // dynamic linker until that library is loaded, and the first requests come during that time.
    if (_disk.Enabled()) _worker = std::thread([this] { Work(); });
}

RasterReadAhead::~RasterReadAhead() {
    {
        std::lock_guard lock(_mutex);
        _stopping = true;
    }
    _changed.notify_all();
    if (_worker.joinable()) _worker.join();
}

void RasterReadAhead::Request(uint64_t sourceHash, size_t sourceBytes, int frame) {
    if (!_disk.Enabled()) return;
    {
        std::lock_guard lock(_mutex);
        auto [source, added] = _sources.try_emplace({sourceHash, sourceBytes});
        source->second.requestedFrame = frame;
        if (!added) return;
        _queue.push_back(source->first);
    }
    _changed.notify_all();
}

RasterDiskCache::Stored RasterReadAhead::Take(uint64_t sourceHash, size_t sourceBytes, int width, int height) {
    {
        std::unique_lock lock(_mutex);
        auto source = _sources.find({sourceHash, sourceBytes});
        if (source != _sources.end() && source->second.state == State::Queued) {
            // Needed before the worker got to it: reading it here is sooner than waiting behind the queue.
            std::erase(_queue, source->first);
            _sources.erase(source);
        } else if (source != _sources.end()) {
            _changed.wait(lock, [&] { return source->second.state == State::Read; });
            auto& rasters = source->second.rasters;
            auto raster = rasters.find({width, height});
            if (raster != rasters.end()) {
                RasterDiskCache::Stored stored = std::move(raster->second);
                rasters.erase(raster);
                if (rasters.empty()) _sources.erase(source);
                return stored;
            }
        }
    }
    return _disk.Load(sourceHash, sourceBytes, width, height);
}

void RasterReadAhead::DropRequestedBefore(int frame) {
    std::lock_guard lock(_mutex);
    std::erase_if(_sources, [&](const auto& entry) {
        const Source& source = entry.second;
        if (source.requestedFrame >= frame) return false;
        // A source still queued is only taken off the queue; one being read is left to its reader.
        if (source.state == State::Reading) return false;
        if (source.state == State::Queued) std::erase(_queue, entry.first);
        return true;
    });
}

int RasterReadAhead::HeldCount() const {
    std::lock_guard lock(_mutex);
    int count = 0;
    for (const auto& [key, source] : _sources) count += static_cast<int>(source.rasters.size());
    return count;
}

void RasterReadAhead::Work() {
    std::unique_lock lock(_mutex);
    while (true) {
        _changed.wait(lock, [&] { return _stopping || !_queue.empty(); });
        if (_stopping) return;
        const SourceKey key = _queue.front();
        _queue.pop_front();
        _sources[key].state = State::Reading;
        lock.unlock();
        std::map<std::pair<int, int>, RasterDiskCache::Stored> rasters;
        for (auto [width, height] : _disk.StoredSizes(key.first, key.second))
            if (RasterDiskCache::Stored stored = _disk.Load(key.first, key.second, width, height))
                rasters.emplace(std::pair{width, height}, std::move(stored));
        lock.lock();
        // Nothing erases a source while it is read, so the entry is still there. With nothing stored, a
        // later Take() looks on disk itself (the raster may have been stored by then).
        Source& source = _sources[key];
        source.rasters = std::move(rasters);
        source.state = State::Read;
        _changed.notify_all();
    }
}
