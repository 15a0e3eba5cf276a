#include "platform/render/TextCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>

TextCache::TextCache(SDL_Renderer* renderer, FontFaces& faces) : _renderer(renderer), _faces(faces) {}

TextCache::Picture TextCache::Get(const std::string& text, int pixelSize, bool bold, int outlinePixels) {
    if (text.empty() || pixelSize <= 0) return {};
    Key key{text, pixelSize, bold, outlinePixels};
    if (auto found = _entries.find(key); found != _entries.end()) {
        _ages.splice(_ages.begin(), _ages, found->second.age);
        return {found->second.texture.get(), found->second.width, found->second.height};
    }
    TTF_Font* font = _faces.Face(pixelSize, bold, outlinePixels);
    if (!font) return {};
    // Wrap length 0: lines break only at '\n'.
    SurfaceHandle surface(TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), SDL_Color{255, 255, 255, 255}, 0));
    TextureHandle texture(surface ? SDL_CreateTextureFromSurface(_renderer, surface.get()) : nullptr);
    if (!texture) return {};
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);

    if (static_cast<int>(_entries.size()) >= MaxEntries) {
        _entries.erase(_ages.back());
        _ages.pop_back();
    }
    ++_generation;
    _ages.push_front(key);
    Entry entry{std::move(texture), surface->w, surface->h, _ages.begin()};
    Picture picture{entry.texture.get(), entry.width, entry.height};
    _entries.emplace(std::move(key), std::move(entry));
    return picture;
}
