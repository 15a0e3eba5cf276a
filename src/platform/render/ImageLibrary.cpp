/*
 * Loads the SDL2_image functions for SVG rasterising and PNG saving once, on the first Load, and
 * starts PNG support along the way.
 */
#include "platform/render/ImageLibrary.h"

#include "platform/LoadedLibrary.h"

namespace {

using Loaded = LoadedTable<ImageLibrary>;

#if defined(__EMSCRIPTEN__)

Loaded LoadOnce() {
    IMG_Init(IMG_INIT_PNG);
    return {{&IMG_LoadSizedSVG_RW, &IMG_SavePNG}, {}};
}

#else

Loaded LoadOnce() {
    Loaded loaded;
    LoadedLibrary library = LoadedLibrary::Open(LoadedLibrary::SdlAddOnFile("SDL2_image"), loaded.failure);
    if (!library) return loaded;
    auto bind = [&](auto& function, const char* name) { library.Bind(function, name, loaded.failure); };
    // Needed only during loading, so it is kept out of the function table.
    decltype(&IMG_Init) init = nullptr;
    bind(init, "IMG_Init");
    bind(loaded.functions.LoadSizedSVG_RW, "IMG_LoadSizedSVG_RW");
    bind(loaded.functions.SavePNG, "IMG_SavePNG");
    // Stays null if the name was not bound, hence the test before the call.
    if (init) init(IMG_INIT_PNG);
    return loaded;
}

#endif

}  // namespace

const ImageLibrary* ImageLibrary::Load(std::string& why) {
    static const Loaded loaded = LoadOnce();
    return loaded.Get(why);
}
