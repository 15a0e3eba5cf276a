#include "platform/render/FontFile.h"

#include "platform/ContentError.h"
#include "platform/ContentLimits.h"
#include "platform/Files.h"

#include <SDL_ttf.h>

FontHandle OpenFontFile(const std::string& contentFolder, bool bold, int pixelSize, std::string& why) {
    const std::string written = bold ? "fonts/DejaVuSans-Bold.ttf" : "fonts/DejaVuSans.ttf";
    std::string refused;
    std::optional<std::string> path = Files::ContainedPath(contentFolder, written, refused);
    if (!path) throw ContentError(Files::Join(contentFolder, written) + ": the font " + refused);
    Files::BoundedRead read = Files::ReadBounded(*path, ContentLimits::FontBytes());
    if (!read.text && read.error != "cannot be read") throw ContentError(*path + ": the font " + read.error);
    if (!read.text) {
        why = *path + " cannot be read";
        return nullptr;
    }
    // The face reads its glyphs from the stream as they are drawn; the stream owns the bytes and closes
    // with the face.
    FontHandle font(TTF_OpenFontRW(Files::StreamOf(std::move(*read.text)), 1, pixelSize));
    if (!font) why = *path + " cannot be opened: " + TTF_GetError();
    return font;
}
