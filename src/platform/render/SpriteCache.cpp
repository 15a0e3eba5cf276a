#include "platform/render/SpriteCache.h"

#include "platform/Files.h"
#include "platform/Log.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <regex>

namespace {

// The viewBox (or width/height) of an SVG text, or {0, 0}.
Vec2 ReadSvgSize(const std::string& svg) {
    static const std::regex viewBox(R"re(viewBox\s*=\s*"\s*[-\d.]+[\s,]+[-\d.]+[\s,]+([\d.]+)[\s,]+([\d.]+)\s*")re");
    std::smatch match;
    if (std::regex_search(svg, match, viewBox)) return {std::stof(match[1].str()), std::stof(match[2].str())};
    static const std::regex width(R"re(<svg[^>]*\swidth\s*=\s*"([\d.]+))re");
    static const std::regex height(R"re(<svg[^>]*\sheight\s*=\s*"([\d.]+))re");
    std::smatch w, h;
    if (std::regex_search(svg, w, width) && std::regex_search(svg, h, height))
        return {std::stof(w[1].str()), std::stof(h[1].str())};
    return {};
}

}  // namespace

SpriteCache::SpriteCache(SDL_Renderer* renderer, std::string contentFolder)
    : _renderer(renderer), _contentFolder(std::move(contentFolder)) {}

int SpriteCache::BucketFor(float pixels) {
    // Buckets of 4, 5, 6 and 7 quarters of each power of two: a sprite is never drawn more than 25 %
    // smaller than its raster, which keeps outlines crisp, and a pulsing sprite moves through few rasters.
    constexpr int MaxPixels = 4096;
    for (int power = 4; power < MaxPixels; power *= 2)
        for (int quarters = 4; quarters < 8; ++quarters)
            if (pixels <= static_cast<float>(power * quarters / 4)) return power * quarters / 4;
    return MaxPixels;
}

const SpriteCache::Source& SpriteCache::Load(const std::string& sprite) {
    auto found = _sources.find(sprite);
    if (found != _sources.end()) return found->second;
    Source source;
    std::string path = Files::Join(_contentFolder, sprite);
    if (auto bytes = Files::ReadText(path)) {
        source.bytes = std::move(*bytes);
        source.naturalSize = ReadSvgSize(source.bytes);
        source.ok = source.naturalSize.x > 0 && source.naturalSize.y > 0;
        if (!source.ok) Log::Error("Sprite " + path + " has no size (viewBox) and cannot be drawn");
    } else {
        Log::Error("Sprite " + path + " not found");
    }
    return _sources.emplace(sprite, std::move(source)).first->second;
}

Vec2 SpriteCache::NaturalSize(const std::string& sprite) {
    const Source& source = Load(sprite);
    return source.ok ? source.naturalSize : Vec2{};
}

SDL_Texture* SpriteCache::Get(const std::string& sprite, Vec2 pixelSize) {
    const Source& source = Load(sprite);
    if (!source.ok) return nullptr;
    // The raster keeps the natural aspect; its longer side is the bucket of the longer side shown.
    float aspect = source.naturalSize.x / source.naturalSize.y;
    float needed = std::max(std::abs(pixelSize.x), std::abs(pixelSize.y) * aspect);
    int bucket = BucketFor(needed);
    auto key = std::make_pair(sprite, bucket);
    if (auto found = _textures.find(key); found != _textures.end()) return found->second.get();

    int width = std::max(1, bucket);
    int height = std::max(1, static_cast<int>(std::lround(bucket / aspect)));
    SDL_RWops* stream = SDL_RWFromConstMem(source.bytes.data(), static_cast<int>(source.bytes.size()));
    SurfaceHandle surface(stream ? IMG_LoadSizedSVG_RW(stream, width, height) : nullptr);
    if (stream) SDL_RWclose(stream);
    TextureHandle texture(surface ? SDL_CreateTextureFromSurface(_renderer, surface.get()) : nullptr);
    if (!texture) {
        if (_reported.insert(sprite).second)
            Log::Error("Sprite " + Files::Join(_contentFolder, sprite) + " cannot be rasterised: " + SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
    return _textures.emplace(key, std::move(texture)).first->second.get();
}
