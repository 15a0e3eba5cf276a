/*
 * Keeps text pictures as textures, looked up by Get and freed by age and budget in BeginFrame. On
 * a miss MakePicture asks the disk cache first and the font second, and the surface becomes a
 * texture. _entries, _ages and _bytes change together. A Picture only borrows its texture, which
 * can be freed by BeginFrame or by a later Get that finds the cache full, so ask again for each
 * use.
 */
#include "platform/render/TextCache.h"

#include "platform/render/FontLibrary.h"

#include <SDL.h>

#include <algorithm>

TextCache::TextCache(SDL_Renderer* renderer, FontFaces& faces) : _renderer(renderer), _faces(faces) {}

void TextCache::BeginFrame(int frame) {
    _frame = frame;
    if (_disk) _disk->BeginFrame(frame);
    // What the last frame drew stays: live labels will most likely draw it again.
    while (!_ages.empty()) {
        auto oldest = _entries.find(_ages.back());
        int idleFrames = frame - oldest->second.lastUsedFrame;
        bool overBudget = _bytes > BudgetBytes && idleFrames > 1;
        // The list runs from newest to oldest, so the first picture that may stay ends the loop.
        if (!overBudget && idleFrames < UnusedFramesFreed) break;
        Free(oldest);
    }
}

void TextCache::Free(std::map<Key, Entry>::iterator entry) {
    _bytes -= entry->second.bytes;
    // Erased before the entry, which holds this iterator.
    _ages.erase(entry->second.age);
    _entries.erase(entry);
    ++_generation;
}

SurfaceHandle TextCache::MakePicture(const std::string& text, int pixelSize, bool bold, int outlinePixels) {
    if (_disk)
        if (SurfaceHandle stored = _disk->Picture(text, pixelSize, bold, outlinePixels)) return stored;
    TTF_Font* font = _faces.Face(pixelSize, bold, outlinePixels);
    if (!font) return nullptr;
    // Wrap length 0: lines break only at '\n'.
    SurfaceHandle surface(
        FontLibrary::Functions().RenderUTF8_Blended_Wrapped(font, text.c_str(), SDL_Color{255, 255, 255, 255}, 0));
    // A failed rendering is passed on as null, which KeepPicture ignores.
    if (_disk) _disk->KeepPicture(text, pixelSize, bold, outlinePixels, surface.get());
    return surface;
}

TextCache::Picture TextCache::Get(const std::string& text, int pixelSize, bool bold, int outlinePixels) {
    if (text.empty() || pixelSize <= 0) return {};
    Key key{text, pixelSize, bold, outlinePixels};
    if (auto found = _entries.find(key); found != _entries.end()) {
        _ages.splice(_ages.begin(), _ages, found->second.age);
        found->second.lastUsedFrame = _frame;
        return {found->second.texture.get(), found->second.width, found->second.height};
    }
    SurfaceHandle surface = MakePicture(text, pixelSize, bold, outlinePixels);
    TextureHandle texture(surface ? SDL_CreateTextureFromSurface(_renderer, surface.get()) : nullptr);
    // Failures are not stored, so the next Get tries again.
    if (!texture) return {};
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);

    if (static_cast<int>(_entries.size()) >= MaxEntries) Free(_entries.find(_ages.back()));
    ++_generation;
    _ages.push_front(key);
    size_t bytes = static_cast<size_t>(surface->w) * static_cast<size_t>(surface->h) * 4;
    _bytes += bytes;
    Entry entry{std::move(texture), surface->w, surface->h, bytes, _frame, _ages.begin()};
    // Read out before the entry, and the handle in it, moves into the map.
    Picture picture{entry.texture.get(), entry.width, entry.height};
    _entries.emplace(std::move(key), std::move(entry));
    return picture;
}
