/*
 * Reads content through SDL_RWops and turns to std::filesystem for what SDL does not tell: file
 * types, canonical paths, folder listings and renames. ReadBounded asks Refusal first, then counts
 * the bytes again while reading, because the file system may not know the path or the file may
 * grow in between. StreamOf wraps bytes already in memory, and its callbacks share one
 * heap-allocated OwnedBytes that lives until the stream is closed.
 */
#include "platform/Files.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace {

std::string TooLarge(size_t maxBytes) {
    return "is larger than " + std::to_string(maxBytes) + " bytes";
}

// The bytes behind a StreamOf stream and the read position in them.
struct OwnedBytes {
    std::string bytes;
    // Stays between 0 and bytes.size(): StreamSeek clamps it and StreamRead advances it only by
    // what it copied, so the subtraction in StreamRead cannot wrap.
    Sint64 position = 0;
};

// Only for streams made by StreamOf, which stores the pointer, and only until StreamClose deletes
// what it points to.
OwnedBytes& BytesOf(SDL_RWops* stream) {
    return *static_cast<OwnedBytes*>(stream->hidden.unknown.data1);
}

Sint64 StreamSize(SDL_RWops* stream) {
    return static_cast<Sint64>(BytesOf(stream).bytes.size());
}

// A target outside the bytes is clamped, not refused: with 10 bytes, -4 from the end lands on 6
// and +5 from the end on 10.
Sint64 StreamSeek(SDL_RWops* stream, Sint64 offset, int whence) {
    OwnedBytes& owned = BytesOf(stream);
    const auto size = static_cast<Sint64>(owned.bytes.size());
    Sint64 from = whence == RW_SEEK_CUR ? owned.position : whence == RW_SEEK_END ? size : 0;
    owned.position = std::clamp<Sint64>(from + offset, 0, size);
    return owned.position;
}

// Copies whole items only and returns their number, not bytes: with 10 bytes left, size 4 and
// count 5, it copies 2 items (8 bytes) and leaves 2 bytes unread.
size_t StreamRead(SDL_RWops* stream, void* into, size_t size, size_t count) {
    OwnedBytes& owned = BytesOf(stream);
    if (size == 0) return 0;
    const size_t left = owned.bytes.size() - static_cast<size_t>(owned.position);
    // Dividing what is left avoids computing size * count, which could overflow.
    const size_t whole = std::min(count, left / size);
    std::memcpy(into, owned.bytes.data() + owned.position, whole * size);
    owned.position += static_cast<Sint64>(whole * size);
    return whole;
}

size_t StreamWrite(SDL_RWops*, const void*, size_t, size_t) {
    SDL_SetError("a content stream is read-only");
    return 0;
}

int StreamClose(SDL_RWops* stream) {
    // The bytes go first, since their address is stored in the stream that the next line frees.
    delete &BytesOf(stream);
    SDL_FreeRW(stream);
    return 0;
}

}  // namespace

namespace Files {

// The caller ends the stream with SDL_RWclose, which runs StreamClose and so frees both the bytes
// and the stream.
SDL_RWops* StreamOf(std::string bytes) {
    SDL_RWops* stream = SDL_AllocRW();
    if (!stream) return nullptr;
    stream->type = SDL_RWOPS_UNKNOWN;
    stream->size = StreamSize;
    stream->seek = StreamSeek;
    stream->read = StreamRead;
    stream->write = StreamWrite;
    stream->close = StreamClose;
    stream->hidden.unknown.data1 = new OwnedBytes{std::move(bytes)};
    return stream;
}

std::optional<std::string> ReadText(const std::string& path) {
    SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
    if (!file) return std::nullopt;
    std::string text;
    char buffer[4096];
    size_t read = 0;
    while ((read = SDL_RWread(file, buffer, 1, sizeof buffer)) > 0) text.append(buffer, read);
    SDL_RWclose(file);
    return text;
}

// Nothing returned means no objection, not that the file exists; the caller still has to open it.
// A symbolic link is judged by its target.
std::optional<std::string> Refusal(const std::string& path, size_t maxBytes) {
    std::error_code error;
    auto status = std::filesystem::status(path, error);
    // Where the file system does not know the path (an APK's assets), SDL_RWops is the judge.
    if (error || !std::filesystem::exists(status)) return std::nullopt;
    if (!std::filesystem::is_regular_file(status)) return "is not a regular file";
    auto bytes = std::filesystem::file_size(path, error);
    if (!error && bytes > maxBytes) return TooLarge(maxBytes);
    return std::nullopt;
}

BoundedRead ReadBounded(const std::string& path, size_t maxBytes) {
    if (std::optional<std::string> refused = Refusal(path, maxBytes)) return {std::nullopt, *refused};
    SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
    if (!file) return {std::nullopt, "cannot be read"};
    std::string text;
    char buffer[4096];
    size_t read = 0;
    while ((read = SDL_RWread(file, buffer, 1, sizeof buffer)) > 0) {
        // Checked before appending, so the text never exceeds the limit: with maxBytes 5000 and a
        // first chunk of 4096, a second of 904 still fits and one of 905 is refused.
        if (text.size() + read > maxBytes) {
            SDL_RWclose(file);
            return {std::nullopt, TooLarge(maxBytes)};
        }
        text.append(buffer, read);
    }
    SDL_RWclose(file);
    return {std::move(text), {}};
}

std::string BesideExecutable(const std::string& name) {
    char* base = SDL_GetBasePath();
    if (!base) return name;
    // SDL's base path ends with a separator, so the name is appended directly.
    std::string path = std::string(base) + name;
    SDL_free(base);
    return path;
}

std::optional<std::string> ContainedPath(const std::string& folder, const std::string& relative, std::string& error) {
    namespace fs = std::filesystem;
    fs::path path(relative);
    if (relative.empty() || path.is_absolute() || path.has_root_name() || path.has_root_directory()) {
        error = "is not a path inside the content folder";
        return std::nullopt;
    }
    // Compares whole parts: "a..b" passes, while "a/../b" is refused although it would stay
    // inside.
    for (const fs::path& part : path) {
        if (part == "..") {
            error = "leaves the content folder (\"..\")";
            return std::nullopt;
        }
    }
    std::string joined = Join(folder, relative);
    std::error_code failure;
    fs::path root = fs::weakly_canonical(folder, failure);
    fs::path real = failure ? fs::path() : fs::weakly_canonical(joined, failure);
    if (failure || !fs::exists(root)) return joined;  // not on a file system (an APK's assets): the lexical checks hold
    // A trailing slash leaves an empty last part that would match nothing in the real path.
    if (root.filename().empty()) root = root.parent_path();
    // Compared part by part, not as strings: "/game/content-old/a" differs from "/game/content" at
    // the second name, though it starts with the same characters.
    auto [rootEnd, realAt] = std::mismatch(root.begin(), root.end(), real.begin(), real.end());
    if (rootEnd != root.end()) {
        error = "leads outside the content folder through a symbolic link";
        return std::nullopt;
    }
    return joined;
}

bool Exists(const std::string& path) {
    SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
    if (!file) return false;
    SDL_RWclose(file);
    return true;
}

std::string Join(const std::string& base, const std::string& relative) {
    if (relative.empty()) return base;
    if (relative.front() == '/' || base.empty()) return relative;
    return base.back() == '/' ? base + relative : base + "/" + relative;
}

std::vector<std::string> ListFiles(const std::string& folder, const std::string& extension) {
    std::vector<std::string> names;
    std::error_code error;
    // With the error code passed, a folder that cannot be opened yields an empty list.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (entry.is_regular_file() && entry.path().extension() == extension)
            names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

bool ReplaceFile(const std::string& path, std::initializer_list<std::string_view> parts) {
    std::error_code error;
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    if (!folder.empty()) std::filesystem::create_directories(folder, error);
    // Beside the target, so that the rename stays within one file system.
    const std::string temporary = path + ".part";
    {
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        for (std::string_view part : parts) file.write(part.data(), static_cast<std::streamsize>(part.size()));
        if (!file) {
            std::filesystem::remove(temporary, error);
            return false;
        }
    }
    std::filesystem::rename(temporary, path, error);
    if (!error) return true;
    std::filesystem::remove(temporary, error);
    return false;
}

}  // namespace Files
