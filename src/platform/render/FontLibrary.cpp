/*
 * Fills one process-wide table of SDL_ttf function pointers, from linked functions on the web and
 * from a library opened at run time elsewhere. Load and Functions both reach it through
 * TheLibrary, so whichever is called first does the loading.
 */
#include "platform/render/FontLibrary.h"

#include "platform/LoadedLibrary.h"

namespace {

using Loaded = LoadedTable<FontLibrary>;

#if defined(__EMSCRIPTEN__)

Loaded LoadOnce() {
    // Filled by position: the order must match the members declared in FontLibrary. The empty
    // second part leaves no failure text.
    return {{&TTF_Init, &TTF_Quit, &TTF_OpenFontRW, &TTF_CloseFont, &TTF_SetFontHinting, &TTF_SetFontWrappedAlign,
             &TTF_SetFontSize, &TTF_SetFontOutline, &TTF_SizeUTF8, &TTF_FontLineSkip, &TTF_RenderUTF8_Blended_Wrapped},
            {}};
}

#else

Loaded LoadOnce() {
    Loaded loaded;
    LoadedLibrary library = LoadedLibrary::Open(LoadedLibrary::SdlAddOnFile("SDL2_ttf"), loaded.failure);
    // The functions stay null here, and `failure` carries the reason that Load reports.
    if (!library) return loaded;
    FontLibrary& f = loaded.functions;
    auto bind = [&](auto& function, const char* name) { library.Bind(function, name, loaded.failure); };
    bind(f.Init, "TTF_Init");
    bind(f.Quit, "TTF_Quit");
    bind(f.OpenFontRW, "TTF_OpenFontRW");
    bind(f.CloseFont, "TTF_CloseFont");
    bind(f.SetFontHinting, "TTF_SetFontHinting");
    bind(f.SetFontWrappedAlign, "TTF_SetFontWrappedAlign");
    bind(f.SetFontSize, "TTF_SetFontSize");
    bind(f.SetFontOutline, "TTF_SetFontOutline");
    bind(f.SizeUTF8, "TTF_SizeUTF8");
    bind(f.FontLineSkip, "TTF_FontLineSkip");
    bind(f.RenderUTF8_Blended_Wrapped, "TTF_RenderUTF8_Blended_Wrapped");
    return loaded;
}

#endif

// A function-local static: its first caller loads, and any other caller meanwhile waits for it.
const Loaded& TheLibrary() {
    static const Loaded loaded = LoadOnce();
    return loaded;
}

}  // namespace

const FontLibrary* FontLibrary::Load(std::string& why) {
    return TheLibrary().Get(why);
}

const FontLibrary& FontLibrary::Functions() {
    // Nothing is checked here: after a failed load the pointers may be null, so callers need a
    // successful Load first.
    return TheLibrary().functions;
}
