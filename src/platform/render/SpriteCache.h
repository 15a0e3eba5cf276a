#pragma once
// SVG sprites rasterised at the size they are shown and kept as textures per (file, raster size).
//
// A sprite shown at a steady size gets a raster of exactly that size (its natural aspect kept), which
// the renderer copies one to one. While a size keeps changing (a pulse, the end-of-stage zoom) the sprite
// is drawn scaled from a raster it already has, when one is near enough in size, and otherwise from a
// size bucket; the exact raster comes once the size has held for `SteadyFrames` frames. Rasterising a
// full-screen picture costs milliseconds, so a zoom must not do it every frame. Opaque rasters are
// marked, so they are copied without blending.
//
// The cache is bounded in bytes: at the start of a frame, rasters not drawn in the last frame go, least
// recently drawn first, while the cache is over its budget, and any raster not drawn for
// `UnusedFramesFreed` frames goes anyway, so the one-off pictures (an ad's backdrop) do not stay for the
// rest of the run. A file that is missing or cannot be rasterised is reported once and then skipped.
// With a disk cache (see RasterDiskCache.h) a raster made once is read back in later runs, read ahead on a
// worker from the moment its sprite is first named (see RasterReadAhead.h).

#include "platform/Math.h"
#include "platform/render/RasterDiskCache.h"
#include "platform/render/RasterReadAhead.h"
#include "platform/render/SdlHandles.h"

#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>

class SpriteCache {
public:
    static constexpr size_t DefaultBudgetBytes = 16u << 20;
    static constexpr int UnusedFramesFreed = 600;
    static constexpr int SteadyFrames = 3;
    // Rasters read ahead for a sprite named this many frames ago and not drawn since are dropped.
    static constexpr int ReadAheadKeptFrames = 120;

    struct Raster {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
        bool opaque = false;  // every pixel fully opaque
    };

    SpriteCache(SDL_Renderer* renderer, std::string contentFolder, size_t budgetBytes = DefaultBudgetBytes);
    // Rasters are looked for there first and stored there once made (the default cache is off).
    void SetDiskCache(RasterDiskCache disk);

    // Frees what the budget and the age rule ask for; `frame` counts up by one per drawn frame.
    void BeginFrame(int frame);
    // The raster for `sprite` shown `pixelSize` large (drawable pixels), or nullptr when it cannot be drawn.
    const Raster* Get(const std::string& sprite, Vec2 pixelSize);
    // The viewBox size of the SVG, or {0, 0} for a missing or broken file.
    Vec2 NaturalSize(const std::string& sprite);

    int TextureCount() const { return static_cast<int>(_entries.size()); }
    size_t Bytes() const { return _bytes; }
    // Rasters made from SVG in this run, and rasters read back from the disk cache instead.
    int RasterisedCount() const { return _rasterised; }
    int ReadFromDiskCount() const { return _readFromDisk; }
    // Rasters read ahead and not drawn yet.
    int ReadAheadHeldCount() const { return _readAhead ? _readAhead->HeldCount() : 0; }
    // Changes whenever a texture is made or freed (a freed texture's address may be reused).
    uint64_t Generation() const { return _generation; }
    // The larger side of the raster used for a sprite whose size keeps changing, shown `pixels` large.
    static int BucketFor(float pixels);

private:
    struct Source {
        std::string bytes;
        Vec2 naturalSize;
        bool ok = false;
        uint64_t hash = 0;  // of the bytes, when there is a disk cache
    };
    using Key = std::tuple<std::string, int, int>;  // file, raster width and height asked for
    struct Entry {
        TextureHandle texture;
        Raster raster;
        size_t bytes = 0;
        int lastDrawnFrame = 0;
        std::list<Key>::iterator age;
    };

    const Source& Load(const std::string& sprite);
    const Raster* Find(const Key& key);
    // True once `key` has been asked for on `SteadyFrames` frames in a row.
    bool IsSteady(const Key& key);
    // The sprite's raster nearest to `width` that may be scaled to it (or nullptr).
    const Raster* NearestRaster(const std::string& sprite, int width);
    const Raster* Rasterise(const std::string& sprite, const Source& source, const Key& key);
    RasterDiskCache::Stored MakeSurface(const Source& source, int width, int height);
    void Free(std::map<Key, Entry>::iterator entry);

    SDL_Renderer* _renderer;
    std::string _contentFolder;
    size_t _budgetBytes;
    std::map<std::string, Source> _sources;
    std::map<Key, Entry> _entries;
    std::list<Key> _ages;  // most recently drawn first
    struct Asked {
        int firstFrame = 0, lastFrame = 0;  // the run of frames a size has been asked for
    };
    std::map<Key, Asked> _asked;
    std::set<std::string> _reported;
    RasterDiskCache _disk;
    std::unique_ptr<RasterReadAhead> _readAhead;  // with a disk cache
    int _rasterised = 0, _readFromDisk = 0;
    size_t _bytes = 0;
    uint64_t _generation = 0;
    int _frame = 0;
};
