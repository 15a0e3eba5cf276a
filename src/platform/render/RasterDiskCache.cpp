#include "platform/render/RasterDiskCache.h"

#include "platform/Files.h"

#include <SDL.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

namespace {

// 02 added the opaque flag; files of 01 are ignored and replaced.
constexpr char kMagic[8] = {'P', 'R', 'R', 'A', 'S', 'T', '0', '2'};

struct Header {
    char magic[8];
    uint32_t width, height;
    uint64_t pixelChecksum;
    uint32_t opaque;  // 1 when every pixel is fully opaque, else 0
    uint32_t unused;
};

uint64_t Fnv1a(const unsigned char* data, size_t size, uint64_t hash = 14695981039346656037ull) {
    for (size_t i = 0; i < size; ++i) {
        hash ^= data[i];
        hash *= 1099511628211ull;
    }
    return hash;
}

// Eight bytes a step: pictures run to megabytes, and the checksum is taken on every load.
uint64_t Checksum(const unsigned char* data, size_t size) {
    uint64_t hash = 14695981039346656037ull;
    size_t words = size / 8;
    for (size_t i = 0; i < words; ++i) {
        uint64_t word;
        std::memcpy(&word, data + i * 8, 8);
        hash = (hash ^ word) * 1099511628211ull;
        hash ^= hash >> 29;
    }
    return Fnv1a(data + words * 8, size - words * 8, hash);
}

// The checksum covers the opaque flag too: a flipped flag would blend or not blend a whole picture.
uint64_t ChecksumOf(const unsigned char* pixels, size_t size, bool opaque) {
    return Checksum(pixels, size) ^ (opaque ? 0x9e3779b97f4a7c15ull : 0);
}

// The start of every file name stored for one source file; the request size and ".raster" follow.
std::string SourcePrefix(uint64_t sourceHash, size_t sourceBytes) {
    char prefix[64];
    std::snprintf(prefix, sizeof prefix, "%016llx-%zu-", static_cast<unsigned long long>(sourceHash), sourceBytes);
    return prefix;
}

}  // namespace

RasterDiskCache::RasterDiskCache(std::string folder) : _folder(std::move(folder)) {}

uint64_t RasterDiskCache::HashOf(const std::string& bytes) {
    return Fnv1a(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
}

uint64_t RasterDiskCache::ChecksumOfBytes(const unsigned char* data, size_t size) {
    return Checksum(data, size);
}

std::string RasterDiskCache::PathOf(uint64_t sourceHash, size_t sourceBytes, int width, int height) const {
    return Files::Join(_folder, SourcePrefix(sourceHash, sourceBytes) + std::to_string(width) + "x" +
                                    std::to_string(height) + ".raster");
}

std::vector<std::pair<int, int>> RasterDiskCache::StoredSizes(uint64_t sourceHash, size_t sourceBytes) const {
    std::vector<std::pair<int, int>> sizes;
    if (!Enabled()) return sizes;
    const std::string prefix = SourcePrefix(sourceHash, sourceBytes);
    std::error_code error;
    for (std::filesystem::directory_iterator entry(_folder, error), end; !error && entry != end;
         entry.increment(error)) {
        const std::string name = entry->path().filename().string();
        if (!name.starts_with(prefix)) continue;
        int width = 0, height = 0;
        char suffix[8] = {};
        // Exactly "<width>x<height>.raster" after the prefix; a temporary ".part" file does not match.
        if (std::sscanf(name.c_str() + prefix.size(), "%dx%d%7s", &width, &height, suffix) == 3 &&
            std::string(suffix) == ".raster" && width > 0 && height > 0)
            sizes.emplace_back(width, height);
    }
    return sizes;
}

RasterDiskCache::Stored RasterDiskCache::Load(uint64_t sourceHash, size_t sourceBytes, int width, int height) const {
    if (!Enabled() || width <= 0 || height <= 0) return {};
    std::ifstream file(PathOf(sourceHash, sourceBytes, width, height), std::ios::binary);
    if (!file) return {};
    Header header{};
    if (!file.read(reinterpret_cast<char*>(&header), sizeof header)) return {};
    // A pixel or two off the request is the rasteriser's rounding; anything more is not this raster.
    auto near = [](uint32_t stored, int asked) {
        return stored + 2 >= static_cast<uint32_t>(asked) && stored <= static_cast<uint32_t>(asked) + 2;
    };
    if (std::memcmp(header.magic, kMagic, sizeof kMagic) != 0 || !near(header.width, width) ||
        !near(header.height, height) || header.opaque > 1)
        return {};
    width = static_cast<int>(header.width);
    height = static_cast<int>(header.height);
    SurfaceHandle surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!surface) return {};
    // Read straight into the picture (its rows of 32-bit pixels have no padding): a full-screen raster is
    // megabytes, and a start reads several.
    const size_t bytes = static_cast<size_t>(width) * 4 * static_cast<size_t>(height);
    auto* pixels = static_cast<unsigned char*>(surface->pixels);
    if (static_cast<size_t>(surface->pitch) != static_cast<size_t>(width) * 4) return {};
    if (!file.read(reinterpret_cast<char*>(pixels), static_cast<std::streamsize>(bytes))) return {};
    if (file.peek() != std::ifstream::traits_type::eof()) return {};
    if (ChecksumOf(pixels, bytes, header.opaque == 1) != header.pixelChecksum) return {};
    return {std::move(surface), header.opaque == 1};
}

void RasterDiskCache::Store(uint64_t sourceHash, size_t sourceBytes, int width, int height, SDL_Surface* source,
                            bool opaque) const {
    if (!Enabled() || !source) return;
    std::optional<PackedPicture> packed = PackedArgb(source);
    if (!packed) return;
    const std::string& pixels = packed->pixels;
    Header header{};
    std::memcpy(header.magic, kMagic, sizeof kMagic);
    header.width = static_cast<uint32_t>(packed->width);
    header.height = static_cast<uint32_t>(packed->height);
    header.opaque = opaque ? 1 : 0;
    header.pixelChecksum = ChecksumOf(reinterpret_cast<const unsigned char*>(pixels.data()), pixels.size(), opaque);
    Files::ReplaceFile(PathOf(sourceHash, sourceBytes, width, height),
                       {std::string_view(reinterpret_cast<const char*>(&header), sizeof header), pixels});
}

std::optional<RasterDiskCache::PackedPicture> RasterDiskCache::PackedArgb(SDL_Surface* source) {
    SurfaceHandle surface(SDL_ConvertSurfaceFormat(source, SDL_PIXELFORMAT_ARGB8888, 0));
    if (!surface) return std::nullopt;
    PackedPicture packed{surface->w, surface->h, {}};
    const size_t rowBytes = static_cast<size_t>(surface->w) * 4;
    packed.pixels.resize(rowBytes * static_cast<size_t>(surface->h));
    for (int y = 0; y < surface->h; ++y)
        std::memcpy(packed.pixels.data() + static_cast<size_t>(y) * rowBytes,
                    static_cast<const char*>(surface->pixels) + static_cast<size_t>(y) * surface->pitch, rowBytes);
    return packed;
}
