#pragma once
// Sprite rasters kept on disk between runs, so a start after the first rasterises nothing: rasterising
// the title's and the stage's full-screen pictures costs tens of milliseconds, reading them back a few.
//
// A raster is filed under the hash and byte size of the SVG it came from and its pixel size, so a changed
// file is rasterised again. Each file carries a checksum of its pixels and whether every pixel is opaque
// (so a read raster needs no scan of its pixels), and is written to a temporary name first and then
// renamed; a file that is short, damaged, of another size or of an older layout is ignored (and replaced
// by the next store), never trusted. An empty folder name turns the cache off. Loading is safe from any
// thread (see RasterReadAhead.h).

#include "platform/render/SdlHandles.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class RasterDiskCache {
public:
    explicit RasterDiskCache(std::string folder = {});

    struct Stored {
        SurfaceHandle surface;  // ARGB8888; null when nothing trustworthy is stored
        bool opaque = false;    // every pixel fully opaque
        explicit operator bool() const { return surface != nullptr; }
    };

    // A stable hash of a file's bytes (the same in every run and build).
    static uint64_t HashOf(const std::string& bytes);
    // The checksum the stored files carry, eight bytes a step (the text cache's files use it too).
    static uint64_t ChecksumOfBytes(const unsigned char* data, size_t size);
    // A picture's pixels as the files store them: rows of ARGB8888 without padding.
    struct PackedPicture {
        int width = 0, height = 0;
        std::string pixels;
    };
    // `surface` (any format) converted and packed; nothing when SDL cannot convert it.
    static std::optional<PackedPicture> PackedArgb(SDL_Surface* surface);

    // The raster stored for a request of `width` x `height` (the rasteriser may have made it a pixel off
    // that size), or an empty one when there is none that can be trusted.
    Stored Load(uint64_t sourceHash, size_t sourceBytes, int width, int height) const;
    // Stores `surface` (any format; converted) as the raster made for that request, `opaque` when every
    // pixel is; failures are silent, the cache is only a shortcut.
    void Store(uint64_t sourceHash, size_t sourceBytes, int width, int height, SDL_Surface* surface, bool opaque) const;
    // The request sizes (width, height) stored for that source file, in no particular order.
    std::vector<std::pair<int, int>> StoredSizes(uint64_t sourceHash, size_t sourceBytes) const;

    bool Enabled() const { return !_folder.empty(); }
    // The file a raster is filed under (for tests that damage one).
    std::string PathOf(uint64_t sourceHash, size_t sourceBytes, int width, int height) const;

private:
    std::string _folder;
};
