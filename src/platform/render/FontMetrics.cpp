#include "platform/render/FontMetrics.h"

#include <SDL_ttf.h>

FontMetrics::FontMetrics(std::string contentFolder)
    : _ownFaces(std::make_unique<FontFaces>(std::move(contentFolder))), _faces(*_ownFaces) {}

FontMetrics::FontMetrics(FontFaces& faces) : _faces(faces) {}

float FontMetrics::LineWidth(const std::string& line, int pixelSize, bool bold) {
    TTF_Font* face = _faces.Face(pixelSize, bold);
    if (!face || line.empty()) return 0;
    int width = 0, height = 0;
    if (TTF_SizeUTF8(face, line.c_str(), &width, &height) != 0) return 0;
    return static_cast<float>(width);
}

float FontMetrics::LineSkip(int pixelSize, bool bold) {
    TTF_Font* face = _faces.Face(pixelSize, bold);
    return face ? static_cast<float>(TTF_FontLineSkip(face)) : static_cast<float>(pixelSize);
}
