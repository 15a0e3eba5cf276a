#pragma once
// The drawing API every drawable uses: sprites, triangles and text on the current frame, in drawable
// (physical) pixels. Owns the sprite and text caches, so a picture or a label is rasterised once per size.
// Other engine parts draw through widgets on a canvas; they do not need this class directly.

#include "platform/Math.h"
#include "platform/render/FontMetrics.h"
#include "platform/render/SpriteCache.h"
#include "platform/render/TextCache.h"

#include <SDL.h>

#include <string>
#include <vector>

enum class TextAlignment { Left = 0, Center = 1, Right = 2 };
enum class VerticalAlignment { Top = 0, Middle = 1, Bottom = 2 };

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
    Painter(SDL_Renderer* renderer, std::string contentFolder);

    SDL_Renderer* Sdl() const { return _renderer; }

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
    // Widths of text in the fonts the texts are drawn with (for fitting labels to their boxes).
    FontMetrics& Metrics() { return _metrics; }

private:
    SDL_Renderer* _renderer;
    SpriteCache _sprites;
    TextCache _texts;
    FontMetrics _metrics;
};
