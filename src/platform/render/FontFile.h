#pragma once
// The game's two font files (DejaVu Sans and its bold face in <content>/fonts), opened as every content file
// is read: inside the content folder once symbolic links are followed, a regular file (a FIFO would block
// the first frame) of at most contentLimits.fontBytes. A file those rules refuse is bad content and a
// ContentError naming it; a missing or undecodable one opens nothing, and the caller draws no text and
// logs why once (tools and tests run without the fonts). FontFaces opens the faces through this.

#include "platform/render/SdlHandles.h"

#include <optional>
#include <string>

// The bytes of `bold` or the regular font file; nullopt with the reason in `why` when it is not there.
std::optional<std::string> ReadFontFile(const std::string& contentFolder, bool bold, std::string& why);

// The face of `bold` or the regular font at `pixelSize`; nullptr with the reason in `why` when the file is
// not there or is not a font.
FontHandle OpenFontFile(const std::string& contentFolder, bool bold, int pixelSize, std::string& why);
