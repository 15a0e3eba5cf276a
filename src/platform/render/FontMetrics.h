#pragma once
// Text widths from the game's fonts (DejaVu Sans and DejaVu Sans Bold in <content>/fonts) without drawing
// anything, so a label can be fitted to its box before it is drawn, and tools can check layouts without a
// window. One face per font file, resized per measurement; hinting as the text pictures use it, so a
// measured width is the drawn width.

#include "platform/render/SdlHandles.h"
#include "platform/render/TextFit.h"

#include <string>

class FontMetrics : public TextMetrics {
public:
    explicit FontMetrics(std::string contentFolder);
    ~FontMetrics() override;
    FontMetrics(const FontMetrics&) = delete;
    FontMetrics& operator=(const FontMetrics&) = delete;

    // 0 when the font cannot be opened (logged once).
    float LineWidth(const std::string& line, int pixelSize, bool bold) override;
    float LineSkip(int pixelSize, bool bold) override;

private:
    TTF_Font* Face(int pixelSize, bool bold);

    std::string _contentFolder;
    bool _ttfStarted = false;
    FontHandle _regular;
    FontHandle _bold;
    bool _errorReported = false;
};
