#include "platform/render/FontFaces.h"

#include "platform/Log.h"
#include "platform/render/FontFile.h"
#include "platform/render/FontLibrary.h"

#include <SDL.h>

#include <stdexcept>

FontFaces::FontFaces(std::string contentFolder) : _contentFolder(std::move(contentFolder)) {}

FontFaces::~FontFaces() {
    _faces.clear();
    if (_ttfStarted) FontLibrary::Functions().Quit();
}

// SDL_ttf counts its starts, so every FontFaces starts it once and ends it with its faces. A library that is
// missing is no missing font: the game cannot show a word, so it stops with the library named.
void FontFaces::StartLibrary() {
    if (_ttfStarted) return;
    std::string why;
    const FontLibrary* fonts = FontLibrary::Load(why);
    if (!fonts) throw std::runtime_error("SDL_ttf cannot start: " + why);
    if (fonts->Init() != 0) throw std::runtime_error(std::string("SDL_ttf cannot start: ") + SDL_GetError());
    _ttfStarted = true;
}

TTF_Font* FontFaces::Open(int pixelSize, bool bold) {
    if (_errorReported) return nullptr;
    StartLibrary();
    std::string why;
    FontHandle font = OpenFontFile(_contentFolder, bold, pixelSize, why);
    if (!font) {
        Log::Error("Font " + why);
        _errorReported = true;
        return nullptr;
    }
    // Hinted as the text pictures are drawn, so a measured width is the drawn width.
    const FontLibrary& ttf = FontLibrary::Functions();
    ttf.SetFontHinting(font.get(), TTF_HINTING_LIGHT);
    ttf.SetFontWrappedAlign(font.get(), TTF_WRAPPED_ALIGN_CENTER);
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
        if (FontLibrary::Functions().SetFontSize(face.font.get(), pixelSize) != 0) return nullptr;
        face.pixelSize = pixelSize;
    }
    if (face.outlinePixels != outlinePixels) {
        FontLibrary::Functions().SetFontOutline(face.font.get(), outlinePixels);
        face.outlinePixels = outlinePixels;
    }
    return face.font.get();
}
