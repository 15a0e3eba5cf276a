#pragma once
// Sprite rasters kept on disk between runs, so a start after the first rasterises nothing: rasterising
// the title's and the stage's full-screen pictures costs tens of milliseconds, reading them back a few.
//
// A raster is filed under the hash and byte size of the SVG it came from and its pixel size, so a changed
// file is rasterised again. Each file carries a checksum of its pixels and is written to a temporary
// name first and then renamed; a file that is short, damaged or of another size is ignored (and replaced
// by the next store), never trusted. An empty folder name turns the cache off.

#include "platform/render/SdlHandles.h"

#include <cstdint>
#include <string>

class RasterDiskCache {
public:
    explicit RasterDiskCache(std::string folder = {});

    // A stable hash of a file's bytes (the same in every run and build).
    static uint64_t HashOf(const std::string& bytes);

    // The raster stored for a request of `width` x `height` (ARGB8888; the rasteriser may have made it a
    // pixel off that size), or nullptr when there is none that can be trusted.
    SurfaceHandle Load(uint64_t sourceHash, size_t sourceBytes, int width, int height) const;
    // Stores `surface` (any format; converted) as the raster made for that request; failures are
    // silent, the cache is only a shortcut.
    void Store(uint64_t sourceHash, size_t sourceBytes, int width, int height, SDL_Surface* surface) const;

    bool Enabled() const { return !_folder.empty(); }
    // The file a raster is filed under (for tests that damage one).
    std::string PathOf(uint64_t sourceHash, size_t sourceBytes, int width, int height) const;

private:
    std::string _folder;
};
