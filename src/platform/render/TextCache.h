#pragma once
// Text pictures made with SDL2_ttf from the game's font faces (see FontFaces.h), white, tinted when drawn,
// and kept per (text, pixel size, bold, outline) in a bounded cache: the least recently used picture goes
// first.

#include "platform/Math.h"
#include "platform/render/FontFaces.h"
#include "platform/render/SdlHandles.h"

#include <cstdint>
#include <list>
#include <map>
#include <string>
#include <tuple>

class TextCache {
public:
    static constexpr int MaxEntries = 256;

    TextCache(SDL_Renderer* renderer, FontFaces& faces);

    struct Picture {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
    };
    // White picture of `text` (lines split at '\n'); outlinePixels > 0 gives the outline alone, grown by
    // that many pixels on every side. Empty picture for an empty text or a missing font.
    Picture Get(const std::string& text, int pixelSize, bool bold, int outlinePixels = 0);
    bool Has(const std::string& text, int pixelSize, bool bold, int outlinePixels = 0) const {
        return _entries.count(Key{text, pixelSize, bold, outlinePixels}) > 0;
    }
    int EntryCount() const { return static_cast<int>(_entries.size()); }
    // Changes whenever a texture is made or freed (a freed texture's address may be reused).
    uint64_t Generation() const { return _generation; }

private:
    using Key = std::tuple<std::string, int, bool, int>;
    struct Entry {
        TextureHandle texture;
        int width = 0, height = 0;
        std::list<Key>::iterator age;
    };
    SDL_Renderer* _renderer;
    FontFaces& _faces;
    std::map<Key, Entry> _entries;
    std::list<Key> _ages;  // most recently used first
    uint64_t _generation = 0;
};
