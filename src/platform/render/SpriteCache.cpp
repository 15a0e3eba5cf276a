/*
 * Makes textures from SVG files and keeps them from frame to frame. Get calls Load for the file's
 * bytes and natural size, chooses a key (the exact size, a raster near enough, or a bucket) and
 * returns what Find has or Rasterise makes. _entries, _ages and _bytes describe the same set of
 * rasters, so Rasterise and Free change them together. BeginFrame has to come before the frame's
 * Get calls: it sets the _frame that ages and steadiness are counted in, and only there are
 * rasters freed, so a Raster pointer holds until then.
 */
#include "platform/render/SpriteCache.h"

#include "platform/ContentError.h"
#include "platform/ContentLimits.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/render/ImageLibrary.h"
#include "platform/render/SvgSize.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace {

// Reads pixels as 32-bit words, so a surface with an alpha mask must have four bytes per pixel. A
// surface that cannot be locked counts as not opaque: blending it still gives the right picture,
// only more slowly.
bool IsOpaque(SDL_Surface* surface) {
    if (!surface->format->Amask) return true;
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return false;
    bool opaque = true;
    for (int y = 0; y < surface->h && opaque; ++y) {
        // The pitch counts bytes and may exceed width x 4, so the row is found on a byte pointer
        // before the cast.
        const auto* row =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < surface->w; ++x)
            if ((row[x] & surface->format->Amask) != surface->format->Amask) {
                opaque = false;
                break;
            }
    }
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    return opaque;
}

}  // namespace

SpriteCache::SpriteCache(SDL_Renderer* renderer, std::string contentFolder, size_t budgetBytes)
    : _renderer(renderer), _contentFolder(std::move(contentFolder)), _budgetBytes(budgetBytes) {}

void SpriteCache::SetDiskCache(RasterDiskCache disk) {
    _disk = std::move(disk);
    // Set the disk cache before the first sprite is named: Load hashes and requests a file only
    // while _readAhead exists, and it does so once per sprite.
    _readAhead = _disk.Enabled() ? std::make_unique<RasterReadAhead>(_disk) : nullptr;
}

// For 100 pixels the steps 64, 80 and 96 are too small and 112 is returned. Zero gives 4, and
// whatever is above 3584 gives 4096, so larger pictures are scaled up from that.
int SpriteCache::BucketFor(float pixels) {
    // Buckets of 4, 5, 6 and 7 quarters of each power of two: a sprite is never drawn more than 25 %
    // smaller than its raster, which keeps outlines crisp, and a pulsing sprite moves through few rasters.
    constexpr int MaxPixels = 4096;
    // Starting at 4 keeps power * quarters / 4 a whole number.
    for (int power = 4; power < MaxPixels; power *= 2)
        for (int quarters = 4; quarters < 8; ++quarters)
            if (pixels <= static_cast<float>(power * quarters / 4)) return power * quarters / 4;
    return MaxPixels;
}

void SpriteCache::BeginFrame(int frame) {
    _frame = frame;
    if (_readAhead) _readAhead->DropRequestedBefore(frame - ReadAheadKeptFrames);
    // Sizes an animation passed through are forgotten soon.
    if (frame % 60 == 0)
        std::erase_if(_asked, [frame](const auto& entry) { return frame - entry.second.lastFrame > 1; });
    // Oldest first; what the last frame drew stays, since live objects will most likely draw it again.
    while (!_ages.empty()) {
        // Always found, since _ages holds exactly the keys of _entries.
        auto oldest = _entries.find(_ages.back());
        int idleFrames = frame - oldest->second.lastDrawnFrame;
        bool overBudget = _bytes > _budgetBytes && idleFrames > 1;
        // _ages is ordered by last drawn frame, so once the oldest may stay, the newer ones may
        // too and the loop can end.
        if (!overBudget && idleFrames < UnusedFramesFreed) break;
        Free(oldest);
    }
}

void SpriteCache::Free(std::map<Key, Entry>::iterator entry) {
    _bytes -= entry->second.bytes;
    // The list node goes first, because its iterator is stored in the entry that the next line
    // destroys.
    _ages.erase(entry->second.age);
    _entries.erase(entry);
    ++_generation;
}

// A missing file or one without a size is stored too, with ok false, so it is read and logged
// once. A path that is refused, a file over the limit or a malformed size throws before anything
// is stored.
const SpriteCache::Source& SpriteCache::Load(const std::string& sprite) {
    auto found = _sources.find(sprite);
    if (found != _sources.end()) return found->second;
    Source source;
    std::string refused;
    std::optional<std::string> contained = Files::ContainedPath(_contentFolder, sprite, refused);
    if (!contained) throw ContentError(_contentFolder + ": sprite \"" + sprite + "\" " + refused);
    std::string path = *contained;
    Files::BoundedRead read = Files::ReadBounded(path, ContentLimits::SvgBytes());
    // This one error text means a missing file, which is only logged below; other read errors are
    // bad content and throw.
    if (!read.text && read.error != "cannot be read") throw ContentError(path + ": sprite " + read.error);
    if (read.text) {
        source.bytes = std::move(*read.text);
        SvgSize read = ReadSvgSize(source.bytes);
        if (!read.error.empty()) throw ContentError(path + ": " + read.error);
        source.naturalSize = read.size;
        source.ok = source.naturalSize.x > 0 && source.naturalSize.y > 0;
        if (source.ok && _readAhead) {
            source.hash = RasterDiskCache::HashOf(source.bytes);
            // Asked for before any size is known, so the worker has time until MakeSurface takes
            // the raster of one size.
            _readAhead->Request(source.hash, source.bytes.size(), _frame);
        }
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

const SpriteCache::Raster* SpriteCache::Find(const Key& key) {
    auto found = _entries.find(key);
    if (found == _entries.end()) return nullptr;
    found->second.lastDrawnFrame = _frame;
    // splice moves the node without invalidating iterators, so the entry's age stays correct.
    _ages.splice(_ages.begin(), _ages, found->second.age);
    return &found->second.raster;
}

bool SpriteCache::IsSteady(const Key& key) {
    Asked& asked = _asked[key];
    // A gap of a frame or more restarts the run; several requests within one frame count once.
    // Asked for in frames 10, 11 and 12, a key has firstFrame 10 and is steady in frame 12, as 12
    // - 10 + 1 = 3.
    if (asked.lastFrame != _frame && asked.lastFrame != _frame - 1) asked.firstFrame = _frame;
    asked.lastFrame = _frame;
    return _frame - asked.firstFrame + 1 >= SteadyFrames;
}

const SpriteCache::Raster* SpriteCache::NearestRaster(const std::string& sprite, int width) {
    // Down to half size, or up by a quarter, still looks like the picture.
    const Key* best = nullptr;
    int bestWidth = 0;
    // Keys sort by file first, so the sprite's rasters lie side by side from this lower bound on.
    for (auto it = _entries.lower_bound(Key{sprite, 0, 0}); it != _entries.end() && std::get<0>(it->first) == sprite;
         ++it) {
        int candidate = it->second.raster.width;
        // For a width of 100, rasters from 80 to 200 wide qualify. Of 90 and 120 the 90 wins,
        // being 10 away instead of 20.
        if (candidate * 5 < width * 4 || candidate > width * 2) continue;
        if (!best || std::abs(candidate - width) < std::abs(bestWidth - width)) {
            best = &it->first;
            bestWidth = candidate;
        }
    }
    // Going through Find marks the raster as drawn, which keeps a borrowed one from ageing out
    // during a long zoom.
    return best ? Find(*best) : nullptr;
}

const SpriteCache::Raster* SpriteCache::Get(const std::string& sprite, Vec2 pixelSize) {
    const Source& source = Load(sprite);
    if (!source.ok) return nullptr;
    float aspect = source.naturalSize.x / source.naturalSize.y;
    int width = static_cast<int>(std::lround(std::abs(pixelSize.x)));
    int height = static_cast<int>(std::lround(std::abs(pixelSize.y)));
    // A picture shown at its natural aspect can be rasterised exactly as large as it is shown.
    int naturalHeight = std::max(1, static_cast<int>(std::lround(static_cast<float>(width) / aspect)));
    // Width and height are rounded separately, hence the tolerance of one pixel: a 200 x 100
    // picture shown 101 x 50 has naturalHeight 51 and still uses the exact key 101 x 51.
    bool naturalAspect = width >= 1 && std::abs(naturalHeight - height) <= 1;
    Key exact{sprite, width, naturalHeight};
    if (naturalAspect) {
        if (const Raster* raster = Find(exact)) return raster;
        auto first = _entries.lower_bound(Key{sprite, 0, 0});
        bool hasNoRaster = first == _entries.end() || std::get<0>(first->first) != sprite;
        // A sprite with no raster at all gets its exact one at once, since there is nothing to
        // scale meanwhile.
        if (IsSteady(exact) || hasNoRaster) return Rasterise(sprite, source, exact);
    }
    // The raster keeps the natural aspect; its width is at least the width needed.
    float needed = std::max(std::abs(pixelSize.x), std::abs(pixelSize.y) * aspect);
    if (const Raster* raster = NearestRaster(sprite, static_cast<int>(std::ceil(needed)))) return raster;
    // A 200 x 100 picture shown 100 x 80 needs max(100, 80 x 2) = 160, which is itself a bucket,
    // so the key is 160 x 80.
    int bucket = BucketFor(needed);
    Key bucketKey{sprite, bucket, std::max(1, static_cast<int>(std::lround(static_cast<float>(bucket) / aspect)))};
    // The bucket's raster can exist and still lie outside NearestRaster's range: a needed width of
    // 1 has bucket 4, more than twice as wide.
    if (const Raster* raster = Find(bucketKey)) return raster;
    return Rasterise(sprite, source, bucketKey);
}

RasterDiskCache::Stored SpriteCache::MakeSurface(const Source& source, int width, int height) {
    if (_readAhead) {
        if (RasterDiskCache::Stored stored = _readAhead->Take(source.hash, source.bytes.size(), width, height)) {
            ++_readFromDisk;
            return stored;
        }
    }
    std::string why;
    const ImageLibrary* image = ImageLibrary::Load(why);
    if (!image) {
        // Rasterise logs SDL_GetError, so the library's reason is handed over through SDL's error
        // text.
        SDL_SetError("%s", why.c_str());
        return {};
    }
    // The stream reads source.bytes in place, without a copy, and LoadSizedSVG_RW leaves closing
    // it to the caller.
    SDL_RWops* stream = SDL_RWFromConstMem(source.bytes.data(), static_cast<int>(source.bytes.size()));
    RasterDiskCache::Stored made{SurfaceHandle(stream ? image->LoadSizedSVG_RW(stream, width, height) : nullptr)};
    if (stream) SDL_RWclose(stream);
    if (!made) return {};
    ++_rasterised;
    made.opaque = IsOpaque(made.surface.get());
    _disk.Store(source.hash, source.bytes.size(), width, height, made.surface.get(), made.opaque);
    return made;
}

// Call only after Find has missed `key`: for a key already present, emplace would keep the old
// entry while _ages and _bytes grew.
const SpriteCache::Raster* SpriteCache::Rasterise(const std::string& sprite, const Source& source, const Key& key) {
    auto [file, width, height] = key;
    RasterDiskCache::Stored made = MakeSurface(source, width, height);
    SDL_Surface* surface = made.surface.get();
    TextureHandle texture(surface ? SDL_CreateTextureFromSurface(_renderer, surface) : nullptr);
    if (!texture) {
        if (_reported.insert(sprite).second)
            Log::Error("Sprite " + Files::Join(_contentFolder, sprite) + " cannot be rasterised: " + SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
    Entry entry;
    // Takes the surface's real size, which NearestRaster compares, and borrows the texture pointer
    // before the handle moves into the entry.
    entry.raster = {texture.get(), surface->w, surface->h, made.opaque};
    entry.bytes = static_cast<size_t>(surface->w) * static_cast<size_t>(surface->h) * 4;
    entry.lastDrawnFrame = _frame;
    entry.texture = std::move(texture);
    _ages.push_front(key);
    entry.age = _ages.begin();
    _bytes += entry.bytes;
    ++_generation;
    // Map nodes do not move, so this pointer survives later insertions and ends with Free.
    return &_entries.emplace(key, std::move(entry)).first->second.raster;
}
