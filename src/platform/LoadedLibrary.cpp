#include "platform/LoadedLibrary.h"

#include <SDL.h>

LoadedLibrary LoadedLibrary::Open(const std::string& file, std::string& why) {
    LoadedLibrary library;
    library._handle = SDL_LoadObject(file.c_str());
    if (!library._handle) why = SDL_GetError();
    library._file = file;
    return library;
}

void LoadedLibrary::NoteMissing(const char* name, std::string& failure) const {
    if (failure.empty()) failure = _file + " has no " + name;
}

void* LoadedLibrary::Symbol(const char* name) const {
    return _handle ? SDL_LoadFunction(_handle, name) : nullptr;
}
