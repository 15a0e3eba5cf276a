#include "platform/render/FontFaces.h"

#include "platform/Log.h"
#include "platform/render/FontFile.h"

#include <SDL_ttf.h>

FontFaces::FontFaces(std::string contentFolder) : _contentFolder(std::move(contentFolder)) {
    // SDL_ttf counts its starts, so this works beside the renderer's own start and outlives neither.
    _ttfStarted = TTF_Init() == 0;
}

FontFaces::~FontFaces() {
    _faces.clear();
    if (_ttfStarted) TTF_Quit();
}

TTF_Font* FontFaces::Open(int pixelSize, bool bold) {
    if (!_ttfStarted || _errorReported) return nullptr;
    std::string why;
    FontHandle font = OpenFontFile(_contentFolder, bold, pixelSize, why);
    if (!font) {
        Log::Error("Font " + why);
        _errorReported = true;
        return nullptr;
    }
    // Hinted as the text pictures are drawn, so a measured width is the drawn width.
    TTF_SetFontHinting(font.get(), TTF_HINTING_LIGHT);
    TTF_SetFontWrappedAlign(font.get(), TTF_WRAPPED_ALIGN_CENTER);
    TTF_Font* raw = font.get();
    _faces.emplace(bold, OpenFace{std::move(font), pixelSize, 0});
    return raw;
}

TTF_Font* FontFaces::Face(int pixelSize, bool bold, int outlinePixels) {
    if (pixelSize <= 0) return nullptr;
    auto found = _faces.find(bold);
    if (found == _faces.end()) {
        if (!Open(pixelSize, bold)) return nullptr;
        found = _faces.find(bold);
    }
    OpenFace& face = found->second;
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
