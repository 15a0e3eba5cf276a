/*
 * Turns the enabled cameras, drawables and canvases into a picture in two passes: RecordFrame()
 * has them draw into the painter's list, and PlayFrame() or PlayRegion() replays that list through
 * SDL. Between the passes Render() decides whether to play nothing, a region or everything, while
 * Redraw() and Screenshot() play in full. That decision leans on _mustDraw, which window events, a
 * size change and Redraw() set and which is cleared only after a present. Recording has to come
 * first, since the change checks look at the newly recorded list.
 */
#include "platform/render/Renderer.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/Screen.h"
#include "platform/render/Camera.h"
#include "platform/render/Drawable.h"
#include "platform/render/ImageLibrary.h"
#include "platform/render/Painter.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiSystem.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace {

// Keeps `list` in creation order, whatever order its items are enabled in.
template <class T>
void InsertByCreation(std::vector<T*>& list, T& item) {
    // Relies on the list being sorted already: with indexes 1, 4 and 9 in it, an item with index 6
    // goes in before the 9.
    auto at = std::upper_bound(list.begin(), list.end(), &item,
                               [](const T* a, const T* b) { return a->CreationIndex() < b->CreationIndex(); });
    list.insert(at, &item);
}

// Call it straight after the SDL call that failed, because a later SDL call may replace the error
// text it reads.
[[noreturn]] void Fail(const std::string& what) {
    throw std::runtime_error(what + ": " + SDL_GetError());
}

}  // namespace

Renderer::Renderer(RendererOptions options) : _options(std::move(options)) {
    // The hint has to be set before the video subsystem starts, as SDL picks its driver then.
    if (_options.headless) SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) Fail("SDL video cannot start");

    if (_options.headless) {
        _target.reset(SDL_CreateRGBSurfaceWithFormat(0, _options.windowWidth, _options.windowHeight, 32,
                                                     SDL_PIXELFORMAT_ARGB8888));
        if (!_target) Fail("No off-screen picture");
        // The software renderer draws into _target's pixels without owning them, so the surface
        // must outlive it.
        _renderer.reset(SDL_CreateSoftwareRenderer(_target.get()));
    } else {
        _window.reset(SDL_CreateWindow(_options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                       _options.windowWidth, _options.windowHeight,
                                       SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
        if (!_window) Fail("No window");
        Uint32 flags = SDL_RENDERER_ACCELERATED | (_options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
        _renderer.reset(SDL_CreateRenderer(_window.get(), -1, flags));
        // A machine without a usable GPU still gets a picture.
        if (!_renderer) _renderer.reset(SDL_CreateRenderer(_window.get(), -1, SDL_RENDERER_SOFTWARE));
    }
    if (!_renderer) Fail("No renderer");
    SDL_RendererInfo info{};
    // Asks the renderer that was really made, since the windowed branch may have fallen back to
    // software. If the query fails this stays false, and changed frames are drawn in full.
    _keepsPicture = SDL_GetRendererInfo(_renderer.get(), &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    _painter = std::make_unique<Painter>(_renderer.get(), _options.contentFolder, _options.spriteCacheBytes);
    _painter->Sprites().SetDiskCache(RasterDiskCache(_options.rasterCacheFolder));
    if (!_options.textCacheFolder.empty()) _painter->SetTextDiskCache(_options.textCacheFolder);
    UpdateDrawableSize();
    SDL_AddEventWatch(&Renderer::OnWindowEvent, this);
}

Renderer::~Renderer() {
    // The watch holds a raw pointer to this object, so it is removed before anything is torn down.
    SDL_DelEventWatch(&Renderer::OnWindowEvent, this);
    const SpriteCache& sprites = _painter->Sprites();
    Log::Info("sprites: " + std::to_string(sprites.RasterisedCount()) + " rasterised, " +
              std::to_string(sprites.ReadFromDiskCount()) + " read from the raster cache");
    // Textures and fonts go before the renderer that made them.
    _painter.reset();
    // The renderer goes before the surface or window it draws into, and all of them before the
    // video subsystem is shut down.
    _renderer.reset();
    _target.reset();
    _window.reset();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

Renderer* Renderer::Current() {
    return Engine::HasCurrent() ? Engine::Current().GetSystem<Renderer>() : nullptr;
}

// The list holds plain pointers and owns nothing, so a drawable has to be removed before it is
// destroyed.
void Renderer::AddDrawable(Drawable& drawable) {
    InsertByCreation(_drawables, drawable);
}

void Renderer::RemoveDrawable(Drawable& drawable) {
    std::erase(_drawables, &drawable);
}

void Renderer::AddCamera(Camera& camera) {
    InsertByCreation(_cameras, camera);
}

void Renderer::RemoveCamera(Camera& camera) {
    std::erase(_cameras, &camera);
}

Camera* Renderer::MainCamera() const {
    for (Camera* camera : _cameras)
        if (camera->Object().CompareTag("MainCamera")) return camera;
    return _cameras.empty() ? nullptr : _cameras.front();
}

Camera* Renderer::RenderingCamera() const {
    Camera* best = nullptr;
    // The strict comparison keeps the earlier camera on a tie: for depths 0, 5 and 5 in creation
    // order the second camera wins.
    for (Camera* camera : _cameras)
        if (!best || camera->Depth() > best->Depth()) best = camera;
    return best;
}

// Called by SDL from inside its event polling, on the main thread.
int Renderer::OnWindowEvent(void* self, SDL_Event* event) {
    if (event->type != SDL_WINDOWEVENT) return 0;
    switch (event->window.event) {
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            // Only the flag is set here; the drawing waits for the next Render(), outside SDL's
            // event handling.
            static_cast<Renderer*>(self)->_mustDraw = true;
            break;
        default:
            break;
    }
    // SDL ignores what an event watch returns, so the event is still queued as usual.
    return 0;
}

bool Renderer::UpdateDrawableSize() {
    int width = 0, height = 0;
    // On failure the previous letterbox stays in use and no change is reported.
    if (SDL_GetRendererOutputSize(_renderer.get(), &width, &height) != 0) return false;
    Letterbox now(width, height);
    bool changed = !(now == _letterbox);
    _letterbox = now;
    return changed;
}

void Renderer::Render() {
    // Done even when frame drawing is off, so that GetLetterbox() follows the window.
    if (UpdateDrawableSize()) _mustDraw = true;
    ++_framesRendered;
    if (!_drawsFrames) return;
    RecordFrame();
    if (!_mustDraw && !_painter->FrameChanged()) return;
    SDL_Rect area = ReferenceArea();
    SDL_Rect region = RegionToDraw(area);
    // With _mustDraw set the region is the whole area, so it is empty only if the area has no
    // size; returning before the flag is cleared keeps the full draw due.
    if (SDL_RectEmpty(&region)) return;
    if (SDL_RectEquals(&region, &area)) {
        PlayFrame();
        // Counts the whole drawable, bars included; widening before the multiplication keeps the
        // product from overflowing an int.
        _pixelsDrawn += static_cast<long long>(_letterbox.DrawableWidth()) * _letterbox.DrawableHeight();
    } else {
        PlayRegion(region);
        ++_regionFramesDrawn;
        _pixelsDrawn += static_cast<long long>(region.w) * region.h;
    }
    SDL_RenderPresent(_renderer.get());
    ++_framesDrawn;
    _mustDraw = false;
}

void Renderer::Redraw() {
    UpdateDrawableSize();
    RecordFrame();
    PlayFrame();
    // SDL may batch drawing commands, and with no present to carry them out the flush does it.
    SDL_RenderFlush(_renderer.get());
    // What is on screen may be older than this picture now, and the picture may not be what was presented.
    _mustDraw = true;
}

// Everything is drawn inside the letterboxed reference area; the bars stay black.
SDL_Rect Renderer::ReferenceArea() const {
    Vec2 origin = _letterbox.Offset();
    float scale = _letterbox.Scale();
    // Position and size are rounded separately to whole pixels: at a scale of 0.625 the 720x1280
    // reference becomes 450x800.
    return {static_cast<int>(std::lround(origin.x)), static_cast<int>(std::lround(origin.y)),
            static_cast<int>(std::lround(Screen::ReferenceWidth * scale)),
            static_cast<int>(std::lround(Screen::ReferenceHeight * scale))};
}

void Renderer::RecordFrame() {
    SDL_Rect area = ReferenceArea();
    _painter->BeginFrame(area);
    const Camera* camera = RenderingCamera();
    // Without a camera the world is left out, but the canvases are still drawn, over black.
    Color background = camera ? camera->BackgroundColor() : Color::Black();
    // Alpha is forced to 1 so that a translucent background colour cannot let an older picture
    // show through.
    _painter->Fill({static_cast<float>(area.x), static_cast<float>(area.y), static_cast<float>(area.w),
                    static_cast<float>(area.h)},
                   background.WithAlpha(1));
    DrawWorld();
    DrawCanvases();
    _painter->FinishFrame();
}

void Renderer::PlayFrame() {
    SDL_Renderer* sdl = _renderer.get();
    SDL_Rect area = ReferenceArea();
    const DrawList& frame = _painter->Frame();
    // The bars outside the reference area are black; without bars, a frame that begins with an opaque
    // picture of the whole area paints every pixel itself (a full clear costs as much as a full copy).
    SDL_Rect whole{0, 0, _letterbox.DrawableWidth(), _letterbox.DrawableHeight()};
    if (!SDL_RectEquals(&area, &whole) || !frame.FirstCovers(area)) {
        SDL_RenderSetClipRect(sdl, nullptr);
        SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
        SDL_RenderClear(sdl);
    }
    // Keeps items that reach past the reference area from painting over the bars.
    SDL_RenderSetClipRect(sdl, &area);
    frame.Play(sdl, area, nullptr, _target.get());
    SDL_RenderSetClipRect(sdl, nullptr);
}

SDL_Rect Renderer::RegionToDraw(const SDL_Rect& area) const {
    // In each of these cases the last picture cannot be built upon, or region drawing is switched
    // off, so the whole area is returned.
    if (_mustDraw || !_keepsPicture || !_drawsByRegion || _painter->TexturesChanged()) return area;
    const DrawList& frame = _painter->Frame();
    SDL_Rect region = frame.WholeItemsRegion(frame.ChangedRegion(_painter->LastFrame(), area), area);
    // Past half the screen a region saves little over a full redraw.
    long long regionPixels = static_cast<long long>(region.w) * region.h;
    // For a 450x800 area (360000 pixels) a 450x400 region is kept, as twice its 180000 pixels is
    // not more than the area, while 450x401 becomes a full redraw. An empty region passes through
    // and tells Render() to draw nothing.
    return regionPixels * 2 > static_cast<long long>(area.w) * area.h ? area : region;
}

void Renderer::PlayRegion(const SDL_Rect& region) {
    SDL_Renderer* sdl = _renderer.get();
    // There is no clear here: the items are played over what the last frame left, and the clip
    // protects everything outside the region.
    SDL_RenderSetClipRect(sdl, &region);
    _painter->Frame().Play(sdl, ReferenceArea(), &region, _target.get());
    SDL_RenderSetClipRect(sdl, nullptr);
}

void Renderer::DrawWorld() {
    const Camera* camera = RenderingCamera();
    if (!camera) return;
    // The list is in creation order, so a stable sort by sorting order keeps creation order on a tie.
    std::vector<Drawable*> drawn = _drawables;
    // Sorts a copy, because _drawables must stay in creation order for InsertByCreation() to find
    // the right place.
    std::stable_sort(drawn.begin(), drawn.end(),
                     [](const Drawable* a, const Drawable* b) { return a->SortingOrder() < b->SortingOrder(); });
    WorldView view{camera, _letterbox};
    for (Drawable* drawable : drawn) drawable->Draw(*_painter, view);
}

void Renderer::DrawCanvases() {
    UiSystem* ui = GetEngine() ? GetEngine()->GetSystem<UiSystem>() : nullptr;
    if (!ui) return;
    for (Canvas* canvas : ui->CanvasesInDrawOrder()) canvas->Draw(*_painter);
}

void Renderer::CheckSprite(const std::string& sprite) {
    // Called for its side effect of reading the file, so the size is dropped. An empty name is
    // passed over without a check.
    if (!sprite.empty()) _painter->NaturalSize(sprite);
}

void Renderer::CheckSpriteOfCurrent(const std::string& sprite) {
    if (Renderer* renderer = Current()) renderer->CheckSprite(sprite);
}

bool Renderer::Screenshot(const std::string& path) {
    // Draws again without presenting, so the pixels read below are the current state and do not
    // depend on a back buffer that a present may have left undefined.
    Redraw();
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(_renderer.get(), &width, &height);
    SurfaceHandle picture(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
    // The null test comes first, so the pixels are touched only if the surface was made; both
    // failures share one message.
    if (!picture || SDL_RenderReadPixels(_renderer.get(), nullptr, SDL_PIXELFORMAT_ARGB8888, picture->pixels,
                                         picture->pitch) != 0) {
        Log::Error("Screenshot " + path + " failed: " + SDL_GetError());
        return false;
    }
    std::string why;
    // The image library is asked for only here, after the pixels are read, so failing to load it
    // costs the screenshot and not the drawing.
    const ImageLibrary* image = ImageLibrary::Load(why);
    if (!image) {
        Log::Error("Screenshot " + path + " cannot be written: " + why);
        return false;
    }
    if (image->SavePNG(picture.get(), path.c_str()) != 0) {
        Log::Error("Screenshot " + path + " cannot be written: " + SDL_GetError());
        return false;
    }
    return true;
}
