#include "platform/render/ImageLibrary.h"

#include "platform/LoadedLibrary.h"

namespace {

struct Loaded {
    ImageLibrary functions;
    std::string failure;  // empty when every function is there
};

#if defined(__EMSCRIPTEN__)

Loaded LoadOnce() {
    IMG_Init(IMG_INIT_PNG);
    return {{&IMG_LoadSizedSVG_RW, &IMG_SavePNG}, {}};
}

#else

#if defined(_WIN32)
constexpr const char* kLibraryFile = "SDL2_image.dll";
#elif defined(__APPLE__)
constexpr const char* kLibraryFile = "libSDL2_image-2.0.0.dylib";
#else
constexpr const char* kLibraryFile = "libSDL2_image-2.0.so.0";
#endif

Loaded LoadOnce() {
    Loaded loaded;
    LoadedLibrary library = LoadedLibrary::Open(kLibraryFile, loaded.failure);
    if (!library) return loaded;
    auto bind = [&](auto& function, const char* name) { library.Bind(function, name, loaded.failure); };
    decltype(&IMG_Init) init = nullptr;
    bind(init, "IMG_Init");
    bind(loaded.functions.LoadSizedSVG_RW, "IMG_LoadSizedSVG_RW");
    bind(loaded.functions.SavePNG, "IMG_SavePNG");
    if (init) init(IMG_INIT_PNG);
    return loaded;
}

#endif

}  // namespace

const ImageLibrary* ImageLibrary::Load(std::string& why) {
    static const Loaded loaded = LoadOnce();
    if (!loaded.failure.empty()) {
        why = loaded.failure;
        return nullptr;
    }
    return &loaded.functions;
}
