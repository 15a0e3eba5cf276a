/*
 * Draws one sprite per widget, turning the reference rectangle into drawable pixels at draw time.
 * The sprite name is checked when it is set or on waking, ahead of any drawing.
 */
#include "platform/ui/Image.h"

#include "platform/Fields.h"
#include "platform/GameObject.h"
#include "platform/Screen.h"
#include "platform/render/Painter.h"
#include "platform/render/Renderer.h"

#include <algorithm>

void Image::Reflect(Fields& f) {
    Widget::Reflect(f);
    f("_sprite", _sprite);
    f("_fillAmount", _fillAmount);
    f("_preserveAspect", _preserveAspect);
}

void Image::Awake() {
    Renderer::CheckSpriteOfCurrent(_sprite);
}

void Image::SetSprite(std::string sprite) {
    _sprite = std::move(sprite);
    Renderer::CheckSpriteOfCurrent(_sprite);
}

void Image::Draw(Painter& painter) {
    UiRect rect = ScreenRect();
    Vec2 size = rect.size;
    if (_preserveAspect && !_sprite.empty()) {
        Vec2 natural = painter.NaturalSize(_sprite);
        if (natural.x > 0 && natural.y > 0) {
            // The smaller ratio keeps both sides inside: a 100x50 sprite in a 200x200 rectangle
            // gets min(2, 4) = 2 and is drawn 200x100.
            float fit = std::min(size.x / natural.x, size.y / natural.y);
            size = natural * fit;
        }
    }
    Vec2 scale = AccumulatedScale();
    const Letterbox screen = Screen::Of(GetEngine());
    SpriteDraw draw;
    draw.center = screen.ReferenceToDrawable(rect.center);
    draw.size = size * screen.Scale();
    draw.color = DrawColor();
    // Only the sign of the scale is used here, to mirror the sprite.
    draw.flipX = scale.x < 0;
    draw.flipY = scale.y < 0;
    draw.fillAmount = _fillAmount;
    painter.DrawSprite(_sprite, draw);
}
