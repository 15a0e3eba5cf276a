#pragma once
// Text pictures made with SDL2_ttf from the game's font faces (see FontFaces.h), white, tinted when drawn,
// and kept per (text, pixel size, bold, outline) in a cache bounded like the sprite cache: while it holds
// more than BudgetBytes, the pictures the last frame did not draw go, least recently used first, and a
// picture not drawn for UnusedFramesFreed frames goes anyway. A count-up shows each number for one frame;
// kept up to MaxEntries, the numbers gone by held 3 to 5 MB that no screen drew again.

#include "platform/Math.h"
#include "platform/render/FontFaces.h"
#include "platform/render/SdlHandles.h"
#include "platform/render/TextDiskCache.h"

#include <cstdint>
#include <list>
#include <map>
#include <string>
#include <tuple>

class TextCache {
public:
    static constexpr int MaxEntries = 256;
    static constexpr size_t BudgetBytes = 1u << 20;
    static constexpr int UnusedFramesFreed = 600;

    TextCache(SDL_Renderer* renderer, FontFaces& faces);
    // Pictures are looked up there before a font is asked, and the ones made are kept there (see
    // TextDiskCache.h); null: none. It must outlive this cache.
    void SetDiskCache(TextDiskCache* disk) { _disk = disk; }

    struct Picture {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
    };
    // Frees what the budget and the age rule ask for; `frame` counts up by one per drawn frame.
    void BeginFrame(int frame);
    // White picture of `text` (lines split at '\n'); outlinePixels > 0 gives the outline alone, grown by
    // that many pixels on every side. Empty picture for an empty text or a missing font.
    Picture Get(const std::string& text, int pixelSize, bool bold, int outlinePixels = 0);
    bool Has(const std::string& text, int pixelSize, bool bold, int outlinePixels = 0) const {
        return _entries.count(Key{text, pixelSize, bold, outlinePixels}) > 0;
    }
    int EntryCount() const { return static_cast<int>(_entries.size()); }
    size_t Bytes() const { return _bytes; }
    // Changes whenever a texture is made or freed (a freed texture's address may be reused).
    uint64_t Generation() const { return _generation; }

private:
    using Key = std::tuple<std::string, int, bool, int>;
    struct Entry {
        TextureHandle texture;
        int width = 0, height = 0;
        size_t bytes = 0;
        int lastUsedFrame = 0;
        std::list<Key>::iterator age;
    };
    void Free(std::map<Key, Entry>::iterator entry);
    SurfaceHandle MakePicture(const std::string& text, int pixelSize, bool bold, int outlinePixels);

    SDL_Renderer* _renderer;
    FontFaces& _faces;
    TextDiskCache* _disk = nullptr;
    std::map<Key, Entry> _entries;
    std::list<Key> _ages;  // most recently used first
    uint64_t _generation = 0;
    size_t _bytes = 0;
    int _frame = 0;
};
