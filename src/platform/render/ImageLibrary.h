#pragma once
// The SDL2_image functions the renderer uses: SVG sprites rasterised, screenshots written as PNG. On the
// desktop the library is opened at run time (see LoadedLibrary.h), not linked, when a sprite is first
// rasterised or a screenshot first written: a start that reads every raster from the disk cache never
// needs it, nor the TIFF, WebP and JPEG libraries it brings. The web build links its static port.
//
// Load() loads once per process (main thread).

#include <SDL_image.h>

#include <string>

struct ImageLibrary {
    decltype(&IMG_LoadSizedSVG_RW) LoadSizedSVG_RW = nullptr;
    decltype(&IMG_SavePNG) SavePNG = nullptr;

    // The library's functions, or nullptr with the reason in `why` (not installed, a function missing).
    static const ImageLibrary* Load(std::string& why);
};
