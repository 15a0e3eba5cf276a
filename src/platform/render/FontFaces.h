#pragma once
// The game's fonts (DejaVu Sans and DejaVu Sans Bold in <content>/fonts) as FreeType faces: one face per
// font file and style for everything that draws or measures text, set to the size and outline each use
// needs. Opening a face costs a file read and its own glyph cache; a face per size (a pulsing label asks
// for a new size every frame) would cost that again and again.

#include "platform/render/SdlHandles.h"

#include <map>
#include <string>

class FontFaces {
public:
    explicit FontFaces(std::string contentFolder);
    ~FontFaces();
    FontFaces(const FontFaces&) = delete;
    FontFaces& operator=(const FontFaces&) = delete;

    // The regular or bold face set to `pixelSize` and `outlinePixels` (0: none), opened on first use;
    // nullptr when the font cannot be opened (logged once) or the size is not above 0.
    TTF_Font* Face(int pixelSize, bool bold, int outlinePixels = 0);
    const std::string& ContentFolder() const { return _contentFolder; }
    // Faces opened so far (none until a text is drawn or measured that the text cache does not hold).
    int Count() const { return static_cast<int>(_faces.size()); }

private:
    struct OpenFace {
        FontHandle font;
        int pixelSize = 0, outlinePixels = 0;  // what the face is set to now
    };
    void StartLibrary();
    TTF_Font* Open(int pixelSize, bool bold);

    std::string _contentFolder;
    bool _ttfStarted = false;
    std::map<bool, OpenFace> _faces;  // by bold
    bool _errorReported = false;
};
