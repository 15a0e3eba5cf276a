#include "platform/render/FontLibrary.h"

#include "platform/LoadedLibrary.h"

namespace {

struct LoadResult {
    FontLibrary functions;
    std::string failure;  // empty when every function is there
};

#if defined(__EMSCRIPTEN__)

LoadResult LoadOnce() {
    return {{&TTF_Init, &TTF_Quit, &TTF_OpenFontRW, &TTF_CloseFont, &TTF_SetFontHinting, &TTF_SetFontWrappedAlign,
             &TTF_SetFontSize, &TTF_SetFontOutline, &TTF_SizeUTF8, &TTF_FontLineSkip, &TTF_RenderUTF8_Blended_Wrapped},
            {}};
}

#else

#if defined(_WIN32)
constexpr const char* kLibraryFile = "SDL2_ttf.dll";
#elif defined(__APPLE__)
constexpr const char* kLibraryFile = "libSDL2_ttf-2.0.0.dylib";
#else
constexpr const char* kLibraryFile = "libSDL2_ttf-2.0.so.0";
#endif

LoadResult LoadOnce() {
    LoadResult loaded;
    LoadedLibrary library = LoadedLibrary::Open(kLibraryFile, loaded.failure);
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
const LoadResult& TheLibrary() {
    static const LoadResult loaded = LoadOnce();
    return loaded;
}

}  // namespace

const FontLibrary* FontLibrary::Load(std::string& why) {
    const LoadResult& loaded = TheLibrary();
    if (!loaded.failure.empty()) {
        why = loaded.failure;
        return nullptr;
    }
    return &loaded.functions;
}

const FontLibrary& FontLibrary::Functions() {
    return TheLibrary().functions;
}
