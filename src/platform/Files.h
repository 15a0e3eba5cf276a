#pragma once
// File access through SDL_RWops, so that the same code reads from an APK's assets on Android.

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct SDL_RWops;

namespace Files {

// The whole file, or nothing when it cannot be opened.
std::optional<std::string> ReadText(const std::string& path);

// What a bounded read found.
struct BoundedRead {
    std::optional<std::string> text;  // the file's bytes when it could be used
    std::string error;                // why not: "cannot be read", "is not a regular file", "is larger than N bytes"
};
// The whole file when it is a regular file of at most `maxBytes`. Files from outside (a FIFO would block
// the game, /dev/zero never ends) are refused before they are opened where the file system can tell.
BoundedRead ReadBounded(const std::string& path, size_t maxBytes);
// Why an existing file at `path` cannot be content of at most `maxBytes` ("is not a regular file", "is larger
// than N bytes"), judged without opening it; nothing when it can be, or when the file system does not know it.
std::optional<std::string> Refusal(const std::string& path, size_t maxBytes);
// A read-only SDL stream over `bytes`, which it owns and frees when closed: a decoder that keeps its
// source open (music, a font) reads what was checked, not what the file may have become since.
SDL_RWops* StreamOf(std::string bytes);

// `relative`, a path written in content, resolved inside `folder`: refused (nothing, and `error` says
// why) when it is absolute, has a ".." part, or leads outside the folder once symbolic links are followed.
std::optional<std::string> ContainedPath(const std::string& folder, const std::string& relative, std::string& error);
bool Exists(const std::string& path);
// `name` in the folder of the running binary, where the build puts the content folder and the tools'
// companions; `name` alone (relative to the working folder) when the platform cannot tell.
std::string BesideExecutable(const std::string& name);
// `relative` resolved against `base` unless it is absolute.
std::string Join(const std::string& base, const std::string& relative);
// The names of the regular files in a folder matching the extension, sorted by name.
std::vector<std::string> ListFiles(const std::string& folder, const std::string& extension);
// Writes `parts` one after another to a temporary file beside `path` (making its folder if missing) and
// renames it over `path`, so a reader sees the old file or the whole new one, never half of it. False, with
// nothing left behind, when a step fails.
bool ReplaceFile(const std::string& path, std::initializer_list<std::string_view> parts);

}  // namespace Files
