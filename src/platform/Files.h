#pragma once
// File access through SDL_RWops, so that the same code reads from an APK's assets on Android.

#include <optional>
#include <string>
#include <vector>

namespace Files {

// The whole file, or nothing when it cannot be opened.
std::optional<std::string> ReadText(const std::string& path);
bool Exists(const std::string& path);
// `relative` resolved against `base` unless it is absolute.
std::string Join(const std::string& base, const std::string& relative);
// The names of the regular files in a folder matching the extension, sorted by name.
std::vector<std::string> ListFiles(const std::string& folder, const std::string& extension);

}  // namespace Files
