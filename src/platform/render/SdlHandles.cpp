/*
 * Supplies the freeing calls behind the owning handles; SDL objects go straight to SDL, while a
 * font is closed through FontLibrary's functions, which must still be usable at that point.
 */
#include "platform/render/SdlHandles.h"

#include "platform/render/FontLibrary.h"

#include <SDL.h>

void SdlWindowDeleter::operator()(SDL_Window* window) const {
    SDL_DestroyWindow(window);
}
void SdlRendererDeleter::operator()(SDL_Renderer* renderer) const {
    SDL_DestroyRenderer(renderer);
}
void SdlTextureDeleter::operator()(SDL_Texture* texture) const {
    SDL_DestroyTexture(texture);
}
void SdlSurfaceDeleter::operator()(SDL_Surface* surface) const {
    SDL_FreeSurface(surface);
}
void TtfFontDeleter::operator()(TTF_Font* font) const {
    FontLibrary::Functions().CloseFont(font);
}
