#pragma once
// Owning handles for SDL objects: each frees its object with the matching SDL call. The SDL types are
// only declared here, so the headers that hold handles (the caches, the renderer) do not pull in SDL;
// the files that use the objects include SDL themselves.

#include <memory>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Window;
struct _TTF_Font;
using TTF_Font = _TTF_Font;

struct SdlWindowDeleter {
    void operator()(SDL_Window* window) const;
};
struct SdlRendererDeleter {
    void operator()(SDL_Renderer* renderer) const;
};
struct SdlTextureDeleter {
    void operator()(SDL_Texture* texture) const;
};
struct SdlSurfaceDeleter {
    void operator()(SDL_Surface* surface) const;
};
struct TtfFontDeleter {
    void operator()(TTF_Font* font) const;
};

using WindowHandle = std::unique_ptr<SDL_Window, SdlWindowDeleter>;
using RendererHandle = std::unique_ptr<SDL_Renderer, SdlRendererDeleter>;
using TextureHandle = std::unique_ptr<SDL_Texture, SdlTextureDeleter>;
using SurfaceHandle = std::unique_ptr<SDL_Surface, SdlSurfaceDeleter>;
using FontHandle = std::unique_ptr<TTF_Font, TtfFontDeleter>;
