#pragma once
// The drawing API every drawable uses: sprites, triangles and text on the current frame, in drawable
// (physical) pixels. Owns the sprite and text caches, so a picture or a label is rasterised once per size.
// Other engine parts draw through widgets on a canvas; they do not need this class directly.
//
// Drawing records into the frame's DrawList; the Renderer plays the list, or skips the frame when the
// list is what the last frame drew. Opaque pictures and fills are marked to be copied without blending,
// a picture shown at a steady size is copied one to one from a raster of that size, and whatever an
// opaque full-screen picture or fill covers (everything under an opaque fade) is not drawn at all. A
// sprite's raster is looked up when the frame's recording ends (FinishFrame), from the last sprite drawn
// back, so a sprite under such a picture is never looked up, read or rasterised.

#include "platform/Math.h"
#include "platform/render/DrawList.h"
#include "platform/render/FontMetrics.h"
#include "platform/render/ResizeWatch.h"
#include "platform/render/SpriteCache.h"
#include "platform/render/TextAlignment.h"
#include "platform/render/TextCache.h"

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct SpriteDraw {
    Vec2 center;             // drawable pixels
    Vec2 size;               // drawable pixels (before the horizontal fill)
    float angleDegrees = 0;  // clockwise on screen
    Color color;
    bool flipX = false, flipY = false;
    float fillAmount = 1;  // 0..1, kept from the left edge
};

struct TextDraw {
    std::string text;
    float pixelSize = 16;  // drawable pixels (the font's point size at 1 px per point)
    bool bold = false;
    Color color;
    Color outlineColor = Color::Black();
    int outlinePixels = 0;
    Vec2 anchor;  // drawable pixels: the point the alignment refers to
    TextAlignment alignment = TextAlignment::Center;
    VerticalAlignment verticalAlignment = VerticalAlignment::Middle;
    float angleDegrees = 0;
};

class Painter {
public:
    Painter(SDL_Renderer* renderer, std::string contentFolder,
            size_t spriteCacheBytes = SpriteCache::DefaultBudgetBytes);

    SDL_Renderer* Sdl() const { return _renderer; }

    // Starts recording a frame that shows `area` (drawable pixels): the last frame's list is kept for
    // comparison, the caches trimmed.
    void BeginFrame(SDL_Rect area);
    // Ends the recording: the sprites drawn get their rasters, and what an opaque full-area sprite covers
    // is dropped.
    void FinishFrame();
    // The frame recorded since BeginFrame, and whether it differs from the one before.
    const DrawList& Frame() const { return _frame; }
    bool FrameChanged() const;
    // The frame recorded before this one, and whether a texture was made or freed since it was recorded
    // while both frames copy textures (a freed texture's address may come back as another picture's).
    const DrawList& LastFrame() const { return _lastFrame; }
    bool TexturesChanged() const;

    // Fills a rectangle with a colour (the background).
    void Fill(SDL_FRect rect, Color color);
    // Draws `sprite` (a path relative to the content folder, e.g. "sprites/pin.svg"); an empty path fills
    // the rectangle with the colour. A missing or broken file logs one error and draws nothing.
    void DrawSprite(const std::string& sprite, const SpriteDraw& draw);
    void DrawTriangles(const std::vector<SDL_Vertex>& vertices);
    void DrawText(const TextDraw& draw);
    // Size of the text's picture in drawable pixels.
    Vec2 MeasureText(const std::string& text, float pixelSize, bool bold);

    // The sprite's size in its own units (SVG viewBox), or {0, 0} when it cannot be read.
    Vec2 NaturalSize(const std::string& sprite) { return _sprites.NaturalSize(sprite); }
    SpriteCache& Sprites() { return _sprites; }
    TextCache& Texts() { return _texts; }
    const ResizeWatch& TextResizes() const { return _textResizes; }
    // Widths of text in the fonts the texts are drawn with (for fitting labels to their boxes).
    FontMetrics& Metrics() { return _metrics; }
    FontFaces& Faces() { return _faces; }
    // Keeps the start-up's text pictures and widths in `folder` between runs (see TextDiskCache.h).
    void SetTextDiskCache(const std::string& folder);

private:
    struct PendingSprite {
        std::string sprite;
        SpriteDraw draw;
        size_t command = 0;  // its copy in the frame's list, without a texture until FinishFrame
    };
    // Fills in the sprite's copy from its raster; false (no texture) when the sprite cannot be drawn.
    bool MakeCopy(const PendingSprite& pending, DrawList::Command& copy);
    int TextRasterSize(const TextDraw& draw);
    bool CoversArea(const SDL_FRect& rect) const;
    // Forgets what was recorded so far when an opaque rectangle about to be drawn hides all of it.
    void DropWhatIsCovered(const SDL_FRect& rect, bool opaque);

    SDL_Renderer* _renderer;
    SpriteCache _sprites;
    std::unique_ptr<TextDiskCache> _textDisk;  // before the two that use it
    FontFaces _faces;                          // before the two that use it
    TextCache _texts;
    FontMetrics _metrics;
    ResizeWatch _textResizes;
    DrawList _frame, _lastFrame;
    SDL_Rect _area{};
    uint64_t _frameGeneration = 0, _lastFrameGeneration = 0;
    int _frameNumber = 0;
    std::vector<SDL_Vertex> _quad;
    // The sprites drawn this frame; entries are reused from frame to frame, so their names keep their buffers.
    std::vector<PendingSprite> _pending;
    size_t _pendingCount = 0;
};
