// The size of a sprite, read from its SVG text: any text gives a size or an error, never a crash, and a
// size given without an error is finite, non-negative and below the limit.

#include "platform/render/SvgSize.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

bool Usable(float side) {
    return std::isfinite(side) && side >= 0 && side < SvgSize::MaxSide;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    SvgSize read = ReadSvgSize(std::string_view(reinterpret_cast<const char*>(data), size));
    if (read.error.empty() && !(Usable(read.size.x) && Usable(read.size.y))) std::abort();
    return 0;
}
