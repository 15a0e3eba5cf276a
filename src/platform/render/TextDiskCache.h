#pragma once
// The text a start shows, kept on disk between runs: the pictures of its texts and the widths its labels
// were fitted with, so a returning player's title shows without a font opened or a glyph rasterised (and
// without the font library loaded, see FontLibrary.h). The outlined title alone costs a millisecond or
// more to rasterise on every start.
//
// What is kept is what the first StartupFrames frames of the last run asked for, in one file: a run that
// asks for nothing new there leaves the file as it is; one that does writes it again (with what it asked
// for only, so the file never grows beyond one start-up's texts) once those frames are over or when it
// ends, whichever comes first. The file is keyed by the bytes of both font files and the SDL_ttf version the
// game was built with, and every entry by its text, pixel size, style and outline, so a changed font,
// text, size, style or outline is never answered from it (colours are applied when a picture is drawn, so
// they are no part of it). It carries a checksum, is written to a temporary name first and renamed, and
// a file that is short, damaged, of another layout or of other fonts is ignored, never trusted. An empty
// folder name turns the cache off. Used from the thread that draws.

#include "platform/render/SdlHandles.h"

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <tuple>

class TextDiskCache {
public:
    static constexpr int StartupFrames = 120;

    // Kept in `folder`; the fonts are read from `contentFolder` (by the content rules, see FontFile.h).
    TextDiskCache(std::string folder, std::string contentFolder);
    ~TextDiskCache();  // writes what this run's start-up asked for, if it asked for anything new
    TextDiskCache(const TextDiskCache&) = delete;
    TextDiskCache& operator=(const TextDiskCache&) = delete;

    // The frame being drawn (counting up from 1); the file is written once StartupFrames have passed.
    void BeginFrame(int frame);

    // The stored white picture of `text` (ARGB8888), or null when none is stored.
    SurfaceHandle Picture(const std::string& text, int pixelSize, bool bold, int outlinePixels);
    void KeepPicture(const std::string& text, int pixelSize, bool bold, int outlinePixels, SDL_Surface* picture);
    // The stored advance width of one line of text, and the line skip of a size and style.
    std::optional<int> LineWidth(const std::string& line, int pixelSize, bool bold);
    void KeepLineWidth(const std::string& line, int pixelSize, bool bold, int width);
    std::optional<int> LineSkip(int pixelSize, bool bold);
    void KeepLineSkip(int pixelSize, bool bold, int skip);

    bool Enabled() const { return !_folder.empty(); }
    // The one file of the cache (for tests that damage it).
    std::string FilePath() const;

private:
    enum class Kind : uint8_t { Picture = 1, LineWidth = 2, LineSkip = 3 };
    using Key = std::tuple<Kind, std::string, int, bool, int>;  // kind, text, pixel size, bold, outline
    struct Entry {
        int value = 0;              // a width or line skip
        int width = 0, height = 0;  // a picture's
        std::string pixels;         // a picture's rows of ARGB8888, without padding
    };
    struct Fonts {
        uint64_t regularHash = 0, boldHash = 0, regularBytes = 0, boldBytes = 0;
        bool operator==(const Fonts&) const = default;
    };

    bool Recording() const { return Enabled() && !_finished; }
    bool Ready();  // recording, with the file read in on first use
    const Entry* Find(const Key& key);
    void Keep(Key key, Entry entry);
    void Load();
    bool Parse(const std::string& bytes);
    void Save() const;
    void Finish();

    std::string _folder, _contentFolder;
    bool _loaded = false, _finished = false, _changed = false;
    Fonts _fonts;
    std::map<Key, Entry> _stored;  // read from the file
    std::map<Key, Entry> _made;    // made by this run's start-up
    std::set<Key> _asked;          // asked for by this run's start-up, stored or made
};
