#pragma once
// SVG sprites rasterised at the size they are shown at (rounded up to a size bucket) and kept as textures
// per (file, bucket). A file that is missing or cannot be rasterised is reported once and then skipped.

#include "platform/Math.h"
#include "platform/render/SdlHandles.h"

#include <map>
#include <set>
#include <string>
#include <utility>

class SpriteCache {
public:
    SpriteCache(SDL_Renderer* renderer, std::string contentFolder);

    // The texture for `sprite` at least `pixelSize` large (the natural aspect kept), or nullptr.
    SDL_Texture* Get(const std::string& sprite, Vec2 pixelSize);
    // The viewBox size of the SVG, or {0, 0} for a missing or broken file.
    Vec2 NaturalSize(const std::string& sprite);
    int TextureCount() const { return static_cast<int>(_textures.size()); }
    // The larger side of the raster used for a sprite shown `pixels` large (a few buckets keep the cache small).
    static int BucketFor(float pixels);

private:
    struct Source {
        std::string bytes;
        Vec2 naturalSize;
        bool ok = false;
    };
    const Source& Load(const std::string& sprite);

    SDL_Renderer* _renderer;
    std::string _contentFolder;
    std::map<std::string, Source> _sources;
    std::map<std::pair<std::string, int>, TextureHandle> _textures;
    std::set<std::string> _reported;
};
