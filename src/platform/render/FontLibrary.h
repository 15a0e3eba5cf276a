#pragma once
// The SDL_ttf functions the game measures and draws text with. On the desktop the library, and FreeType,
// HarfBuzz, Graphite, GLib and PCRE2 behind it, is opened at run time (see LoadedLibrary.h) instead of
// being linked, the first time a font is needed: a returning player's title takes its text from the text
// cache (see TextDiskCache.h), so a start does not wait for the dynamic linker to map and bind a dozen
// libraries it may not need before the title shows. The web build links its static port.
//
// Load() opens it once per process and is safe from any thread; a missing library or function is an
// error naming it.

#include <SDL_ttf.h>

#include <string>

struct FontLibrary {
    decltype(&TTF_Init) Init = nullptr;
    decltype(&TTF_Quit) Quit = nullptr;
    decltype(&TTF_OpenFontRW) OpenFontRW = nullptr;
    decltype(&TTF_CloseFont) CloseFont = nullptr;
    decltype(&TTF_SetFontHinting) SetFontHinting = nullptr;
    decltype(&TTF_SetFontWrappedAlign) SetFontWrappedAlign = nullptr;
    decltype(&TTF_SetFontSize) SetFontSize = nullptr;
    decltype(&TTF_SetFontOutline) SetFontOutline = nullptr;
    decltype(&TTF_SizeUTF8) SizeUTF8 = nullptr;
    decltype(&TTF_FontLineSkip) FontLineSkip = nullptr;
    decltype(&TTF_RenderUTF8_Blended_Wrapped) RenderUTF8_Blended_Wrapped = nullptr;

    // The library's functions, or nullptr with the reason in `why` (not installed, a function missing).
    static const FontLibrary* Load(std::string& why);
    // The functions of a library already loaded: for code holding a font, which only a loaded one makes.
    static const FontLibrary& Functions();
};
