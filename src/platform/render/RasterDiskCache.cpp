#include "platform/render/RasterDiskCache.h"

#include "platform/Files.h"

#include <SDL.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

namespace {

constexpr char kMagic[8] = {'P', 'R', 'R', 'A', 'S', 'T', '0', '1'};

struct Header {
    char magic[8];
    uint32_t width, height;
    uint64_t pixelChecksum;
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

}  // namespace

RasterDiskCache::RasterDiskCache(std::string folder) : _folder(std::move(folder)) {}

uint64_t RasterDiskCache::HashOf(const std::string& bytes) {
    return Fnv1a(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
}

std::string RasterDiskCache::PathOf(uint64_t sourceHash, size_t sourceBytes, int width, int height) const {
    char name[96];
    std::snprintf(name, sizeof name, "%016llx-%zu-%dx%d.raster", static_cast<unsigned long long>(sourceHash),
                  sourceBytes, width, height);
    return Files::Join(_folder, name);
}

SurfaceHandle RasterDiskCache::Load(uint64_t sourceHash, size_t sourceBytes, int width, int height) const {
    if (!Enabled() || width <= 0 || height <= 0) return nullptr;
    std::ifstream file(PathOf(sourceHash, sourceBytes, width, height), std::ios::binary);
    if (!file) return nullptr;
    Header header{};
    if (!file.read(reinterpret_cast<char*>(&header), sizeof header)) return nullptr;
    // A pixel or two off the request is the rasteriser's rounding; anything more is not this raster.
    auto near = [](uint32_t stored, int asked) {
        return stored + 2 >= static_cast<uint32_t>(asked) && stored <= static_cast<uint32_t>(asked) + 2;
    };
    if (std::memcmp(header.magic, kMagic, sizeof kMagic) != 0 || !near(header.width, width) ||
        !near(header.height, height))
        return nullptr;
    width = static_cast<int>(header.width);
    height = static_cast<int>(header.height);
    SurfaceHandle surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!surface) return nullptr;
    // Read straight into the picture (its rows of 32-bit pixels have no padding): a full-screen raster is
    // megabytes, and a start reads several.
    const size_t bytes = static_cast<size_t>(width) * 4 * static_cast<size_t>(height);
    auto* pixels = static_cast<unsigned char*>(surface->pixels);
    if (static_cast<size_t>(surface->pitch) != static_cast<size_t>(width) * 4) return nullptr;
    if (!file.read(reinterpret_cast<char*>(pixels), static_cast<std::streamsize>(bytes))) return nullptr;
    if (file.peek() != std::ifstream::traits_type::eof()) return nullptr;
    if (Checksum(pixels, bytes) != header.pixelChecksum) return nullptr;
    return surface;
}

void RasterDiskCache::Store(uint64_t sourceHash, size_t sourceBytes, int width, int height, SDL_Surface* source) const {
    if (!Enabled() || !source) return;
    SurfaceHandle surface(SDL_ConvertSurfaceFormat(source, SDL_PIXELFORMAT_ARGB8888, 0));
    if (!surface) return;
    const size_t rowBytes = static_cast<size_t>(surface->w) * 4;
    std::vector<unsigned char> pixels(rowBytes * static_cast<size_t>(surface->h));
    for (int y = 0; y < surface->h; ++y)
        std::memcpy(pixels.data() + static_cast<size_t>(y) * rowBytes,
                    static_cast<const unsigned char*>(surface->pixels) + static_cast<size_t>(y) * surface->pitch,
                    rowBytes);
    Header header{};
    std::memcpy(header.magic, kMagic, sizeof kMagic);
    header.width = static_cast<uint32_t>(surface->w);
    header.height = static_cast<uint32_t>(surface->h);
    header.pixelChecksum = Checksum(pixels.data(), pixels.size());

    std::error_code error;
    std::filesystem::create_directories(_folder, error);
    const std::string path = PathOf(sourceHash, sourceBytes, width, height);
    const std::string temporary = path + ".part";
    {
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(&header), sizeof header);
        file.write(reinterpret_cast<const char*>(pixels.data()), static_cast<std::streamsize>(pixels.size()));
        if (!file) {
            std::filesystem::remove(temporary, error);
            return;
        }
    }
    // A reader sees the old file or the whole new one, never half of it.
    std::filesystem::rename(temporary, path, error);
    if (error) std::filesystem::remove(temporary, error);
}
