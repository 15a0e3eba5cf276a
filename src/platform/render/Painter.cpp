#include "platform/render/Painter.h"

#include <algorithm>
#include <cmath>

namespace {

Uint8 ToByte(float channel) {
    return static_cast<Uint8>(std::lround(Math::Clamp01(channel) * 255.f));
}

SDL_Color ToSdl(Color color) {
    return {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
}

// `offset` turned clockwise on screen by `degrees` (SDL's sense of rotation, y down).
Vec2 TurnClockwise(Vec2 offset, float degrees) {
    float radians = degrees * Math::DegToRad;
    float c = std::cos(radians), s = std::sin(radians);
    return {offset.x * c - offset.y * s, offset.x * s + offset.y * c};
}

void Tint(SDL_Texture* texture, Color color) {
    SDL_SetTextureColorMod(texture, ToByte(color.r), ToByte(color.g), ToByte(color.b));
    SDL_SetTextureAlphaMod(texture, ToByte(color.a));
}

}  // namespace

Painter::Painter(SDL_Renderer* renderer, std::string contentFolder)
    : _renderer(renderer),
      _sprites(renderer, contentFolder),
      _texts(renderer, contentFolder),
      _metrics(contentFolder) {}

void Painter::DrawSprite(const std::string& sprite, const SpriteDraw& draw) {
    float fill = Math::Clamp01(draw.fillAmount);
    if (fill <= 0 || draw.color.a <= 0 || draw.size.x <= 0 || draw.size.y <= 0) return;
    // The kept part stays on the left edge of the full rectangle.
    Vec2 size{draw.size.x * fill, draw.size.y};
    Vec2 center = draw.center + TurnClockwise({(size.x - draw.size.x) / 2, 0}, draw.angleDegrees);

    if (sprite.empty()) {
        SDL_Color color = ToSdl(draw.color);
        Vec2 corners[4] = {
            {-size.x / 2, -size.y / 2}, {size.x / 2, -size.y / 2}, {size.x / 2, size.y / 2}, {-size.x / 2, size.y / 2}};
        std::vector<SDL_Vertex> quad;
        for (int index : {0, 1, 2, 0, 2, 3}) {
            Vec2 p = center + TurnClockwise(corners[index], draw.angleDegrees);
            quad.push_back({{p.x, p.y}, color, {0, 0}});
        }
        DrawTriangles(quad);
        return;
    }

    SDL_Texture* texture = _sprites.Get(sprite, draw.size);
    if (!texture) return;
    int width = 0, height = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &width, &height);
    SDL_Rect source{0, 0, std::max(1, static_cast<int>(std::lround(width * fill))), height};
    SDL_FRect target{center.x - size.x / 2, center.y - size.y / 2, size.x, size.y};
    int flip = (draw.flipX ? SDL_FLIP_HORIZONTAL : 0) | (draw.flipY ? SDL_FLIP_VERTICAL : 0);
    Tint(texture, draw.color);
    SDL_RenderCopyExF(_renderer, texture, &source, &target, draw.angleDegrees, nullptr,
                      static_cast<SDL_RendererFlip>(flip));
}

void Painter::DrawTriangles(const std::vector<SDL_Vertex>& vertices) {
    if (vertices.size() < 3) return;
    SDL_RenderGeometry(_renderer, nullptr, vertices.data(), static_cast<int>(vertices.size()), nullptr, 0);
}

Vec2 Painter::MeasureText(const std::string& text, float pixelSize, bool bold) {
    auto picture = _texts.Get(text, static_cast<int>(std::lround(pixelSize)), bold);
    return {static_cast<float>(picture.width), static_cast<float>(picture.height)};
}

void Painter::DrawText(const TextDraw& draw) {
    int pixelSize = static_cast<int>(std::lround(draw.pixelSize));
    auto fill = _texts.Get(draw.text, pixelSize, draw.bold);
    if (!fill.texture || draw.color.a <= 0) return;

    float w = static_cast<float>(fill.width), h = static_cast<float>(fill.height);
    Vec2 offset{draw.alignment == TextAlignment::Left    ? w / 2
                : draw.alignment == TextAlignment::Right ? -w / 2
                                                         : 0,
                draw.verticalAlignment == VerticalAlignment::Top      ? h / 2
                : draw.verticalAlignment == VerticalAlignment::Bottom ? -h / 2
                                                                      : 0};
    Vec2 center = draw.anchor + TurnClockwise(offset, draw.angleDegrees);
    // Unrotated text lands on whole pixels, so its glyphs are copied one to one and stay sharp.
    if (draw.angleDegrees == 0) center = {std::round(center.x - w / 2) + w / 2, std::round(center.y - h / 2) + h / 2};

    auto copy = [&](const TextCache::Picture& picture, Color color) {
        float pw = static_cast<float>(picture.width), ph = static_cast<float>(picture.height);
        SDL_FRect target{center.x - pw / 2, center.y - ph / 2, pw, ph};
        Tint(picture.texture, color);
        SDL_RenderCopyExF(_renderer, picture.texture, nullptr, &target, draw.angleDegrees, nullptr, SDL_FLIP_NONE);
    };
    if (draw.outlinePixels > 0) {
        auto outline = _texts.Get(draw.text, pixelSize, draw.bold, draw.outlinePixels);
        if (outline.texture) copy(outline, draw.outlineColor.WithAlpha(draw.outlineColor.a * draw.color.a));
    }
    copy(fill, draw.color);
}
