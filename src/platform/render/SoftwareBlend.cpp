#include "platform/render/SoftwareBlend.h"

#include <SDL.h>

#include <cstdint>
#include <cstring>

namespace {

// x / 255 for x up to 255 * 255, without a division.
constexpr unsigned DivideBy255(unsigned x) {
    return (x + 1 + (x >> 8)) >> 8;
}

// Every channel, alpha too, becomes channel * (255 - a) / 255 + the colour's channel * a / 255, each
// quotient rounded down, which is SDL's blend of a fill. `added` holds the second term of each byte of a
// pixel in memory order.
void BlendRow(uint8_t* bytes, size_t count, unsigned inverseAlpha, const uint8_t added[4]) {
    // Blocks of a fixed length with the pattern spelled out, so the compiler turns the loop into vector code.
    constexpr size_t Block = 64;
    uint8_t pattern[Block];
    for (size_t i = 0; i < Block; ++i) pattern[i] = added[i % 4];
    size_t i = 0;
    for (; i + Block <= count; i += Block)
        for (size_t k = 0; k < Block; ++k) {
            auto product = static_cast<uint16_t>(bytes[i + k] * inverseAlpha);
            bytes[i + k] = static_cast<uint8_t>(DivideBy255(product) + pattern[k]);
        }
    for (; i < count; ++i) bytes[i] = static_cast<uint8_t>(DivideBy255(bytes[i] * inverseAlpha) + added[i % 4]);
}

}  // namespace

bool BlendFill(SDL_Surface& picture, const SDL_Rect& rect, SDL_Color color) {
    if (picture.format->format != SDL_PIXELFORMAT_ARGB8888 || SDL_MUSTLOCK(&picture)) return false;
    SDL_Rect bounds{0, 0, picture.w, picture.h}, inside{};
    if (!SDL_IntersectRect(&rect, &bounds, &inside)) return true;
    const unsigned alpha = color.a, inverseAlpha = 255 - alpha;
    auto premultiplied = [&](Uint8 channel) { return channel * alpha / 255; };
    // The pixel's four bytes in the order they lie in memory, whatever the machine's byte order.
    const Uint32 added =
        (alpha << 24) | (premultiplied(color.r) << 16) | (premultiplied(color.g) << 8) | premultiplied(color.b);
    uint8_t addedBytes[4];
    std::memcpy(addedBytes, &added, 4);
    for (int y = inside.y; y < inside.y + inside.h; ++y) {
        auto* row = static_cast<uint8_t*>(picture.pixels) + static_cast<size_t>(y) * picture.pitch + inside.x * 4;
        BlendRow(row, static_cast<size_t>(inside.w) * 4, inverseAlpha, addedBytes);
    }
    return true;
}
