#include "platform/render/FontMetrics.h"

#include "platform/Files.h"
#include "platform/Log.h"

#include <SDL_ttf.h>

FontMetrics::FontMetrics(std::string contentFolder) : _contentFolder(std::move(contentFolder)) {
    // SDL_ttf counts its starts, so this works beside the renderer's own start and outlives neither.
    _ttfStarted = TTF_Init() == 0;
}

FontMetrics::~FontMetrics() {
    _regular.reset();
    _bold.reset();
    if (_ttfStarted) TTF_Quit();
}

TTF_Font* FontMetrics::Face(int pixelSize, bool bold) {
    FontHandle& face = bold ? _bold : _regular;
    if (!face && _ttfStarted && !_errorReported) {
        std::string path = Files::Join(_contentFolder, bold ? "fonts/DejaVuSans-Bold.ttf" : "fonts/DejaVuSans.ttf");
        face.reset(TTF_OpenFont(path.c_str(), pixelSize));
        if (!face) {
            Log::Error("Font " + path + " cannot be opened: " + TTF_GetError());
            _errorReported = true;
            return nullptr;
        }
        TTF_SetFontHinting(face.get(), TTF_HINTING_LIGHT);
    }
    if (!face || pixelSize <= 0 || TTF_SetFontSize(face.get(), pixelSize) != 0) return nullptr;
    return face.get();
}

float FontMetrics::LineWidth(const std::string& line, int pixelSize, bool bold) {
    TTF_Font* face = Face(pixelSize, bold);
    if (!face || line.empty()) return 0;
    int width = 0, height = 0;
    if (TTF_SizeUTF8(face, line.c_str(), &width, &height) != 0) return 0;
    return static_cast<float>(width);
}

float FontMetrics::LineSkip(int pixelSize, bool bold) {
    TTF_Font* face = Face(pixelSize, bold);
    return face ? static_cast<float>(TTF_FontLineSkip(face)) : static_cast<float>(pixelSize);
}
