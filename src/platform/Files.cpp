#include "platform/Files.h"

#include <SDL.h>

#include <algorithm>
#include <filesystem>

namespace Files {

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

BoundedRead ReadBounded(const std::string& path, size_t maxBytes) {
    std::error_code error;
    auto status = std::filesystem::status(path, error);
    // Where the file system does not know the path (an APK's assets), SDL_RWops is the judge.
    if (!error && std::filesystem::exists(status) && !std::filesystem::is_regular_file(status))
        return {std::nullopt, "is not a regular file"};
    SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
    if (!file) return {std::nullopt, "cannot be read"};
    std::string text;
    char buffer[4096];
    size_t read = 0;
    while ((read = SDL_RWread(file, buffer, 1, sizeof buffer)) > 0) {
        if (text.size() + read > maxBytes) {
            SDL_RWclose(file);
            return {std::nullopt, "is larger than " + std::to_string(maxBytes) + " bytes"};
        }
        text.append(buffer, read);
    }
    SDL_RWclose(file);
    return {std::move(text), {}};
}

std::optional<std::string> ContainedPath(const std::string& folder, const std::string& relative, std::string& error) {
    namespace fs = std::filesystem;
    fs::path path(relative);
    if (relative.empty() || path.is_absolute() || path.has_root_name() || path.has_root_directory()) {
        error = "is not a path inside the content folder";
        return std::nullopt;
    }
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
    if (root.filename().empty()) root = root.parent_path();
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
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (entry.is_regular_file() && entry.path().extension() == extension)
            names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace Files
