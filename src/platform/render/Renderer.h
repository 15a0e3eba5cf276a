#pragma once
// The window and the drawing of every frame. Render(): clear to the camera's background, draw the world
// through the rendering camera (see Camera.h), then every canvas by its sorting order, then present. The
// 720x1280 reference area is letterboxed into the window (black bars outside it).
//
// Headless mode uses SDL's dummy video driver and a software renderer on an off-screen picture, so it
// runs without a display; screenshots work the same in both modes.

#include "platform/EngineSystem.h"
#include "platform/render/Painter.h"
#include "platform/render/SdlHandles.h"

#include <memory>
#include <string>

struct RendererOptions {
    bool headless = false;
    int windowWidth = 450;  // window pixels (a high-DPI drawable may be larger)
    int windowHeight = 800;
    std::string title = "Pinrope";
    std::string contentFolder = "content";
    bool vsync = true;  // windowed only
};

class Renderer : public EngineSystem {
public:
    // Raises std::runtime_error when SDL cannot give a window or a renderer.
    explicit Renderer(RendererOptions options = {});
    ~Renderer() override;
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    static Renderer* Current();

    void Render() override;
    // Writes a PNG of the last rendered frame (drawn again from the current state). False on failure.
    bool Screenshot(const std::string& path);

    Painter& GetPainter() { return *_painter; }
    SDL_Window* Window() const { return _window.get(); }
    const RendererOptions& Options() const { return _options; }
    int FramesRendered() const { return _framesRendered; }

private:
    void UpdateDrawableSize();
    void DrawFrame();
    void DrawWorld();
    void DrawCanvases();

    RendererOptions _options;
    WindowHandle _window;
    SurfaceHandle _target;  // headless: the picture the software renderer draws into
    RendererHandle _renderer;
    std::unique_ptr<Painter> _painter;
    int _framesRendered = 0;
};
