#pragma once
// The window and the drawing of every frame. Render(): clear to the camera's background, draw the world
// through the rendering camera (see Camera.h), then every canvas by its sorting order, then present. The
// 720x1280 reference area is letterboxed into the window (black bars outside it).
//
// A frame is first recorded (see Painter.h): what an opaque full-screen picture covers is left out, and
// when the frame would draw exactly what the last presented frame drew, nothing is drawn or presented,
// so an idle screen costs next to nothing. A frame that differs from the last in a few items (a pulsing
// button) is drawn again only in the region where they differ, over the picture the last frame left:
// every item reaching into the region is played again in order, clipped to it, so the region gets the
// pixels a full redraw would give. That needs a picture that stays between frames, which the software
// renderer's is (headless, or a window without a GPU); an accelerated renderer's back buffer is undefined
// after a present (a browser's WebGL canvas is cleared), so there every changed frame is drawn in full,
// which costs a GPU little. A full redraw also follows a window that was exposed, resized or restored, a
// screenshot or Redraw, a texture made or freed, and a region of more than half the screen.
// Skipping is safe under a fixed frame time too: the services' background work completes on the
// frame loop there, so what a frame shows depends on game time, never on how long drawing took.
//
// Frame drawing can be switched off (SetDrawsFrames): a headless run has nobody watching, so it draws
// only the screenshots asked for, each from the current state. Sprites are checked when a component
// names them (CheckSprite), not when first drawn, so bad content is found in such a run as well.

#include "platform/EngineSystem.h"
#include "platform/Letterbox.h"
#include "platform/render/SdlHandles.h"
#include "platform/render/SpriteCache.h"

#include <memory>
#include <string>
#include <vector>

class Camera;
class Drawable;

class Painter;
struct SDL_Rect;
union SDL_Event;

struct RendererOptions {
    bool headless = false;
    int windowWidth = 450;  // window pixels (a high-DPI drawable may be larger)
    int windowHeight = 800;
    std::string title = "Pinrope";
    std::string contentFolder = "content";
    bool vsync = true;  // windowed only
    size_t spriteCacheBytes = SpriteCache::DefaultBudgetBytes;
    std::string rasterCacheFolder;  // sprite rasters kept between runs (see RasterDiskCache.h); empty: none
    std::string textCacheFolder;    // the start-up's texts kept between runs (see TextDiskCache.h); empty: none
};

class Renderer : public EngineSystem {
public:
    // Raises std::runtime_error when SDL cannot give a window or a renderer.
    explicit Renderer(RendererOptions options = {});
    ~Renderer() override;
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // The current engine's renderer (see Engine::Current()), or nullptr.
    static Renderer* Current();

    void Render() override;
    // Draws the current state in full, whether or not it changed (benchmarks); nothing is presented.
    void Redraw();
    // Writes a PNG of the last rendered frame (drawn again from the current state). False on failure.
    bool Screenshot(const std::string& path);
    // Off: Render() draws nothing (Screenshot and Redraw still do). On by default.
    void SetDrawsFrames(bool draws) { _drawsFrames = draws; }
    bool DrawsFrames() const { return _drawsFrames; }
    // Off: a changed frame is always drawn in full (to compare the two ways). On by default.
    void SetDrawsByRegion(bool byRegion) { _drawsByRegion = byRegion; }
    // Reads the sprite's file now; raises ContentError for a path or file the content may not use.
    void CheckSprite(const std::string& sprite);
    // CheckSprite on the current renderer, if there is one (components call it when given a sprite).
    static void CheckSpriteOfCurrent(const std::string& sprite);

    Painter& GetPainter() { return *_painter; }
    // The reference area in this renderer's drawable, as of the last frame rendered (see Screen.h).
    const Letterbox& GetLetterbox() const { return _letterbox; }
    SDL_Window* Window() const { return _window.get(); }
    const RendererOptions& Options() const { return _options; }
    // Frames rendered, and of those the ones that were drawn and presented (the rest were unchanged); of
    // the drawn ones, those drawn only in the region that changed; and the pixels drawn in all of them.
    int FramesRendered() const { return _framesRendered; }
    int FramesDrawn() const { return _framesDrawn; }
    int RegionFramesDrawn() const { return _regionFramesDrawn; }
    long long PixelsDrawn() const { return _pixelsDrawn; }

    // ---- What is drawn: the engine's enabled drawables and cameras (they join and leave themselves) ----
    void AddDrawable(Drawable& drawable);
    void RemoveDrawable(Drawable& drawable);
    void AddCamera(Camera& camera);
    void RemoveCamera(Camera& camera);
    // In creation order.
    const std::vector<Drawable*>& Drawables() const { return _drawables; }
    // The first camera tagged "MainCamera", else the first camera, else nullptr.
    Camera* MainCamera() const;
    // The camera the world is drawn through this frame (see Camera.h), or nullptr.
    Camera* RenderingCamera() const;

private:
    static int OnWindowEvent(void* self, SDL_Event* event);
    // Whether the drawable size changed since the last call.
    bool UpdateDrawableSize();
    SDL_Rect ReferenceArea() const;
    void RecordFrame();
    void DrawWorld();
    void DrawCanvases();
    void PlayFrame();
    // The part of the reference area to draw the recorded frame in: all of it unless the picture on screen
    // is the last frame's and the change is small. Empty when the picture would not change.
    SDL_Rect RegionToDraw(const SDL_Rect& area) const;
    void PlayRegion(const SDL_Rect& region);

    RendererOptions _options;
    WindowHandle _window;
    SurfaceHandle _target;  // headless: the picture the software renderer draws into
    RendererHandle _renderer;
    std::unique_ptr<Painter> _painter;
    std::vector<Drawable*> _drawables;  // creation order
    std::vector<Camera*> _cameras;      // creation order
    int _framesRendered = 0;
    int _framesDrawn = 0;
    int _regionFramesDrawn = 0;
    long long _pixelsDrawn = 0;
    bool _keepsPicture = false;  // what is drawn stays in the picture until drawn over (a software renderer)
    Letterbox _letterbox;
    bool _mustDraw = true;  // the picture on screen is not (or no longer) the last frame drawn
    bool _drawsFrames = true;
    bool _drawsByRegion = true;
};
