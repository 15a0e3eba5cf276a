#pragma once
// Text pictures made with SDL2_ttf (DejaVu Sans from <content>/fonts), white, tinted when drawn, and kept
// per (text, pixel size, bold, outline) in a bounded cache: the least recently used picture goes first.
// One FreeType face is opened per font file (regular, bold) and set to the size and outline each
// picture needs, so a pulsing label does not open a face per size.

#include "platform/Math.h"
#include "platform/render/SdlHandles.h"

#include <cstdint>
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
    bool Has(const std::string& text, int pixelSize, bool bold, int outlinePixels = 0) const {
        return _entries.count(Key{text, pixelSize, bold, outlinePixels}) > 0;
    }
    int EntryCount() const { return static_cast<int>(_entries.size()); }
    int FaceCount() const { return static_cast<int>(_faces.size()); }
    // Changes whenever a texture is made or freed (a freed texture's address may be reused).
    uint64_t Generation() const { return _generation; }

private:
    using Key = std::tuple<std::string, int, bool, int>;
    struct Entry {
        TextureHandle texture;
        int width = 0, height = 0;
        std::list<Key>::iterator age;
    };
    struct Face {
        FontHandle font;
        int pixelSize = 0, outlinePixels = 0;  // what the face is set to now
    };
    TTF_Font* SetUpFace(int pixelSize, bool bold, int outlinePixels);

    SDL_Renderer* _renderer;
    std::string _contentFolder;
    std::map<bool, Face> _faces;  // by bold
    std::map<Key, Entry> _entries;
    std::list<Key> _ages;  // most recently used first
    bool _fontErrorReported = false;
    uint64_t _generation = 0;
};
