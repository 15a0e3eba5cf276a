/*
 * Computes where a widget lies by walking up its parents. FrameOf recurses to the nearest canvas
 * or past the root, then adds offsets and multiplies scales on the way back down; ScreenRect and
 * AccumulatedScale build on its result. No frame is cached, so a call reflects the current
 * transforms and costs one walk up the chain.
 */
#include "platform/ui/Widget.h"

#include "platform/Fields.h"
#include "platform/GameObject.h"
#include "platform/Screen.h"
#include "platform/ui/Canvas.h"

#include <cmath>

namespace {

// The area an object lays its children out in, and the scale it passes on to them.
struct Frame {
    UiRect rect;
    Vec2 scale{1, 1};
};

Vec2 Multiply(Vec2 a, Vec2 b) {
    return {a.x * b.x, a.y * b.y};
}

Frame FrameOf(const GameObject* object) {
    if (!object || object->GetComponent<Canvas>())
        return {{{Screen::ReferenceWidth / 2, Screen::ReferenceHeight / 2},
                 {Screen::ReferenceWidth, Screen::ReferenceHeight}},
                {1, 1}};
    Frame parent = FrameOf(object->Parent());
    // The offset uses the parent's scale, not this object's own, so scaling an object leaves its
    // own centre in place.
    Vec2 offset = Multiply(object->LocalPosition().xy(), parent.scale);
    Vec2 scale = Multiply(parent.scale, object->LocalScale().xy());
    const Widget* widget = object->GetComponent<Widget>();
    // An object without a widget shifts and scales its children but passes the parent's size on
    // unchanged.
    if (!widget) return {{parent.rect.center + offset, parent.rect.size}, scale};
    // In a parent 200 wide, an anchor x of 1 gives (1 - 0.5) * 200 = 100 to the right of its
    // centre.
    Vec2 anchorPoint = parent.rect.center + Multiply(widget->Anchor() - Vec2{0.5f, 0.5f}, parent.rect.size);
    // A negative scale mirrors the children's offsets, but a negative size would make Contains
    // fail for every point.
    Vec2 size = Multiply(widget->Size(), {std::abs(scale.x), std::abs(scale.y)});
    return {{anchorPoint + offset, size}, scale};
}

}  // namespace

bool UiRect::Contains(Vec2 point) const {
    return std::abs(point.x - center.x) <= size.x / 2 && std::abs(point.y - center.y) <= size.y / 2;
}

void Widget::Reflect(Fields& f) {
    f("_size", _size);
    f("_anchor", _anchor);
    f("_color", _color);
    f("_raycastTarget", _raycastTarget);
}

UiRect Widget::ScreenRect() const {
    // Laid out like the object's first widget, but with this widget's own size.
    Frame parent = FrameOf(Object().Parent());
    Vec2 scale = Multiply(parent.scale, Object().LocalScale().xy());
    Vec2 anchorPoint = parent.rect.center + Multiply(_anchor - Vec2{0.5f, 0.5f}, parent.rect.size);
    return {anchorPoint + Multiply(Object().LocalPosition().xy(), parent.scale),
            Multiply(_size, {std::abs(scale.x), std::abs(scale.y)})};
}

Vec2 Widget::AccumulatedScale() const {
    return FrameOf(&Object()).scale;
}

Canvas* Widget::GetCanvas() const {
    for (const GameObject* object = &Object(); object; object = object->Parent())
        if (Canvas* canvas = object->GetComponent<Canvas>()) return canvas;
    return nullptr;
}

Color Widget::DrawColor() const {
    return {_color.r * _tint.r, _color.g * _tint.g, _color.b * _tint.b, _color.a * _tint.a};
}
