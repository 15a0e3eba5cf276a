#include "platform/render/TextCache.h"

#include "platform/Files.h"
#include "platform/Log.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>

TextCache::TextCache(SDL_Renderer* renderer, std::string contentFolder)
    : _renderer(renderer), _contentFolder(std::move(contentFolder)) {}

TTF_Font* TextCache::SetUpFace(int pixelSize, bool bold, int outlinePixels) {
    auto found = _faces.find(bold);
    if (found == _faces.end()) {
        std::string path = Files::Join(_contentFolder, bold ? "fonts/DejaVuSans-Bold.ttf" : "fonts/DejaVuSans.ttf");
        FontHandle font(TTF_OpenFont(path.c_str(), pixelSize));
        if (!font) {
            if (!_fontErrorReported) Log::Error("Font " + path + " cannot be opened: " + TTF_GetError());
            _fontErrorReported = true;
            return nullptr;
        }
        TTF_SetFontHinting(font.get(), TTF_HINTING_LIGHT);
        TTF_SetFontWrappedAlign(font.get(), TTF_WRAPPED_ALIGN_CENTER);
        found = _faces.emplace(bold, Face{std::move(font), pixelSize, 0}).first;
    }
    Face& face = found->second;
    // A change of size or outline empties the face's glyph cache, so it is made only when needed.
    if (face.pixelSize != pixelSize) {
        if (TTF_SetFontSize(face.font.get(), pixelSize) != 0) return nullptr;
        face.pixelSize = pixelSize;
    }
    if (face.outlinePixels != outlinePixels) {
        TTF_SetFontOutline(face.font.get(), outlinePixels);
        face.outlinePixels = outlinePixels;
    }
    return face.font.get();
}

TextCache::Picture TextCache::Get(const std::string& text, int pixelSize, bool bold, int outlinePixels) {
    if (text.empty() || pixelSize <= 0) return {};
    Key key{text, pixelSize, bold, outlinePixels};
    if (auto found = _entries.find(key); found != _entries.end()) {
        _ages.splice(_ages.begin(), _ages, found->second.age);
        return {found->second.texture.get(), found->second.width, found->second.height};
    }
    TTF_Font* font = SetUpFace(pixelSize, bold, outlinePixels);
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
