#pragma once
// Text pictures made with SDL2_ttf (DejaVu Sans from <content>/fonts), white, tinted when drawn, and kept
// per (text, pixel size, bold, outline) in a bounded cache: the least recently used picture goes first.

#include "platform/Math.h"
#include "platform/render/SdlHandles.h"

#include <list>
#include <map>
#include <string>
#include <tuple>

class TextCache {
public:
    static constexpr int MaxEntries = 256;

    TextCache(SDL_Renderer* renderer, std::string contentFolder);

    struct Picture {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
    };
    // White picture of `text` (lines split at '\n'); outlinePixels > 0 gives the outline alone, grown by
    // that many pixels on every side. Empty picture for an empty text or a missing font.
    Picture Get(const std::string& text, int pixelSize, bool bold, int outlinePixels = 0);
    int EntryCount() const { return static_cast<int>(_entries.size()); }

private:
    using Key = std::tuple<std::string, int, bool, int>;
    struct Entry {
        TextureHandle texture;
        int width = 0, height = 0;
        std::list<Key>::iterator age;
    };
    TTF_Font* Font(int pixelSize, bool bold, int outlinePixels);

    SDL_Renderer* _renderer;
    std::string _contentFolder;
    std::map<std::tuple<int, bool, int>, FontHandle> _fonts;
    std::map<Key, Entry> _entries;
    std::list<Key> _ages;  // most recently used first
    bool _fontErrorReported = false;
};
