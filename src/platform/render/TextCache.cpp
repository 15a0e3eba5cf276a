#include "platform/render/TextCache.h"

#include "platform/Files.h"
#include "platform/Log.h"

#include <algorithm>

TextCache::TextCache(SDL_Renderer* renderer, std::string contentFolder)
    : _renderer(renderer), _contentFolder(std::move(contentFolder)) {}

TTF_Font* TextCache::Font(int pixelSize, bool bold, int outlinePixels) {
    auto key = std::make_tuple(pixelSize, bold, outlinePixels);
    if (auto found = _fonts.find(key); found != _fonts.end()) return found->second.get();
    std::string path = Files::Join(_contentFolder, bold ? "fonts/DejaVuSans-Bold.ttf" : "fonts/DejaVuSans.ttf");
    FontHandle font(TTF_OpenFont(path.c_str(), pixelSize));
    if (!font) {
        if (!_fontErrorReported) Log::Error("Font " + path + " cannot be opened: " + TTF_GetError());
        _fontErrorReported = true;
        return nullptr;
    }
    TTF_SetFontHinting(font.get(), TTF_HINTING_LIGHT);
    TTF_SetFontOutline(font.get(), outlinePixels);
    TTF_SetFontWrappedAlign(font.get(), TTF_WRAPPED_ALIGN_CENTER);
    return _fonts.emplace(key, std::move(font)).first->second.get();
}

TextCache::Picture TextCache::Get(const std::string& text, int pixelSize, bool bold, int outlinePixels) {
    if (text.empty() || pixelSize <= 0) return {};
    Key key{text, pixelSize, bold, outlinePixels};
    if (auto found = _entries.find(key); found != _entries.end()) {
        _ages.splice(_ages.begin(), _ages, found->second.age);
        return {found->second.texture.get(), found->second.width, found->second.height};
    }
    TTF_Font* font = Font(pixelSize, bold, outlinePixels);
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
    _ages.push_front(key);
    Entry entry{std::move(texture), surface->w, surface->h, _ages.begin()};
    Picture picture{entry.texture.get(), entry.width, entry.height};
    _entries.emplace(std::move(key), std::move(entry));
    return picture;
}
