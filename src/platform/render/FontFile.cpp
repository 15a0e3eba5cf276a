/*
 * Finds one of two fixed font files inside the content folder, reads it within a size limit and
 * opens a face over the bytes. A refused path or file throws, while an unreadable one returns
 * empty with its reason in `why`.
 */
#include "platform/render/FontFile.h"

#include "platform/ContentError.h"
#include "platform/ContentLimits.h"
#include "platform/Files.h"
#include "platform/render/FontLibrary.h"

namespace {

std::string WrittenPath(bool bold) {
    return bold ? "fonts/DejaVuSans-Bold.ttf" : "fonts/DejaVuSans.ttf";
}

}  // namespace

std::optional<std::string> ReadFontFile(const std::string& contentFolder, bool bold, std::string& why) {
    const std::string written = WrittenPath(bold);
    std::string refused;
    std::optional<std::string> path = Files::ContainedPath(contentFolder, written, refused);
    if (!path) throw ContentError(Files::Join(contentFolder, written) + ": the font " + refused);
    Files::BoundedRead read = Files::ReadBounded(*path, ContentLimits::FontBytes());
    // The error's wording decides the outcome: exactly "cannot be read" goes on to the empty
    // return below, any other text throws. Rewording it in Files would turn a tolerated absence
    // into a ContentError.
    if (!read.text && read.error != "cannot be read") throw ContentError(*path + ": the font " + read.error);
    if (!read.text) why = *path + " cannot be read";
    return std::move(read.text);
}

FontHandle OpenFontFile(const std::string& contentFolder, bool bold, int pixelSize, std::string& why) {
    std::optional<std::string> bytes = ReadFontFile(contentFolder, bold, why);
    if (!bytes) return nullptr;
    // The face reads its glyphs from the stream as they are drawn; the stream owns the bytes and closes
    // with the face.
    FontHandle font(FontLibrary::Functions().OpenFontRW(Files::StreamOf(std::move(*bytes)), 1, pixelSize));
    if (!font) why = Files::Join(contentFolder, WrittenPath(bold)) + " cannot be opened: " + TTF_GetError();
    return font;
}
