/*
 * Measures line widths and line spacing, asking the disk cache first and a font face only on a
 * miss, then storing what was measured. A hit therefore opens no font.
 */
#include "platform/render/FontMetrics.h"

#include "platform/render/FontLibrary.h"

// `_faces` refers into `_ownFaces`, which must stay declared first because members are initialised
// in declaration order.
FontMetrics::FontMetrics(std::string contentFolder)
    : _ownFaces(std::make_unique<FontFaces>(std::move(contentFolder))), _faces(*_ownFaces) {}

FontMetrics::FontMetrics(FontFaces& faces) : _faces(faces) {}

float FontMetrics::LineWidth(const std::string& line, int pixelSize, bool bold) {
    if (line.empty() || pixelSize <= 0) return 0;
    if (_disk)
        if (std::optional<int> stored = _disk->LineWidth(line, pixelSize, bold)) return static_cast<float>(*stored);
    TTF_Font* face = _faces.Face(pixelSize, bold);
    if (!face) return 0;
    int width = 0, height = 0;
    if (FontLibrary::Functions().SizeUTF8(face, line.c_str(), &width, &height) != 0) return 0;
    if (_disk) _disk->KeepLineWidth(line, pixelSize, bold, width);
    return static_cast<float>(width);
}

float FontMetrics::LineSkip(int pixelSize, bool bold) {
    if (_disk && pixelSize > 0)
        if (std::optional<int> stored = _disk->LineSkip(pixelSize, bold)) return static_cast<float>(*stored);
    TTF_Font* face = _faces.Face(pixelSize, bold);
    // Without a face the pixel size stands in, so 24 gives 24. It is not stored, so the cache
    // holds only measured values.
    if (!face) return static_cast<float>(pixelSize);
    int skip = FontLibrary::Functions().FontLineSkip(face);
    if (_disk) _disk->KeepLineSkip(pixelSize, bold, skip);
    return static_cast<float>(skip);
}
