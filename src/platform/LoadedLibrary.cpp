/*
 * Opens libraries and looks up symbols through SDL, recording why something could not be found.
 */
#include "platform/LoadedLibrary.h"

#include <SDL.h>

LoadedLibrary LoadedLibrary::Open(const std::string& file, std::string& why) {
    LoadedLibrary library;
    library._handle = SDL_LoadObject(file.c_str());
    if (!library._handle) why = SDL_GetError();
    // Kept on failure too, because NoteMissing names the file.
    library._file = file;
    return library;
}

std::string LoadedLibrary::SdlAddOnFile(const char* name) {
#if defined(_WIN32)
    return std::string(name) + ".dll";
#elif defined(__APPLE__)
    return "lib" + std::string(name) + "-2.0.0.dylib";
#else
    return "lib" + std::string(name) + "-2.0.so.0";
#endif
}

void LoadedLibrary::NoteMissing(const char* name, std::string& failure) const {
    if (failure.empty()) failure = _file + " has no " + name;
}

// A library that did not open yields null for each name, so Bind reports false.
void* LoadedLibrary::Symbol(const char* name) const {
    return _handle ? SDL_LoadFunction(_handle, name) : nullptr;
}
