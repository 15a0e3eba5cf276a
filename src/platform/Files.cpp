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
