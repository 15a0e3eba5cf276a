#pragma once
// A private folder for fuzzers that feed their input through a file, as the game reads it. It sits in
// memory (/dev/shm) where there is one, since every input is written once, and goes away at exit.

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

class FuzzFolder {
public:
    explicit FuzzFolder(const std::string& name) {
        std::filesystem::path base = std::filesystem::is_directory("/dev/shm") ? std::filesystem::path("/dev/shm")
                                                                               : std::filesystem::temp_directory_path();
        _path = base / (name + "-" + std::to_string(getpid()));
        std::filesystem::create_directories(_path);
    }
    ~FuzzFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(_path, ignored);
    }
    FuzzFolder(const FuzzFolder&) = delete;
    FuzzFolder& operator=(const FuzzFolder&) = delete;

    // Writes `size` bytes to `relative` inside the folder (making its parent folders) and returns its path.
    std::string Write(const std::string& relative, const void* data, size_t size) const {
        std::filesystem::path path = _path / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
        return path.string();
    }
    std::string Path(const std::string& relative) const { return (_path / relative).string(); }

private:
    std::filesystem::path _path;
};
