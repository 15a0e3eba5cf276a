#pragma once
// Text widths from the game's fonts without drawing anything, so a label can be fitted to its box before
// it is drawn, and tools can check layouts without a window. Measures with the faces it is given (the
// painter hands over the ones its text pictures use, so the game has one face per font file and style),
// or with faces of its own; hinted as the pictures are, so a measured width is the drawn width.

#include "platform/render/FontFaces.h"
#include "platform/render/TextDiskCache.h"
#include "platform/render/TextFit.h"

#include <memory>
#include <string>

class FontMetrics : public TextMetrics {
public:
    // With faces of its own (tools, tests).
    explicit FontMetrics(std::string contentFolder);
    // With `faces`, which must outlive it.
    explicit FontMetrics(FontFaces& faces);

    // Widths are looked up there before a font is asked, and the ones measured are kept there (see
    // TextDiskCache.h); null: none. It must outlive these metrics.
    void SetDiskCache(TextDiskCache* disk) { _disk = disk; }

    // 0 when the font cannot be opened (logged once).
    float LineWidth(const std::string& line, int pixelSize, bool bold) override;
    float LineSkip(int pixelSize, bool bold) override;

private:
    std::unique_ptr<FontFaces> _ownFaces;
    FontFaces& _faces;
    TextDiskCache* _disk = nullptr;
};
