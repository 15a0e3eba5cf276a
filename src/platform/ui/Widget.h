#pragma once
// Base of the screen widgets (Image, Text). A widget's rectangle is in reference pixels (y down): the
// object's local position is the offset of its centre from its anchor point, and `_anchor` picks that
// point in the parent's rectangle ((0, 0) top left, (0.5, 0.5) centre, (1, 1) bottom right). The parent
// is the nearest ancestor widget, else the whole reference area. The object's local scale scales the
// widget and its children about its centre, so a scale tween pulses it. Visible while its object is active.

#include "platform/Component.h"
#include "platform/Math.h"

class Painter;
class Canvas;

struct UiRect {
    Vec2 center;  // reference pixels
    Vec2 size;    // reference pixels, scale applied
    bool Contains(Vec2 point) const;
};

class Widget : public Component {
public:
    void Reflect(Fields& f) override;

    Vec2 Size() const { return _size; }
    void SetSize(Vec2 size) { _size = size; }
    Vec2 Anchor() const { return _anchor; }
    void SetAnchor(Vec2 anchor) { _anchor = anchor; }
    Color GetColor() const { return _color; }
    void SetColor(Color color) { _color = color; }
    float Alpha() const { return _color.a; }
    void SetAlpha(float alpha) { _color.a = alpha; }
    bool RaycastTarget() const { return _raycastTarget; }
    void SetRaycastTarget(bool target) { _raycastTarget = target; }
    // A multiplier on the colour for this frame's drawing (a pressed button darkens its image).
    Color Tint() const { return _tint; }
    void SetTint(Color tint) { _tint = tint; }

    // Where the widget is on screen now, in reference pixels.
    UiRect ScreenRect() const;
    // The accumulated local scale of this widget and its widget ancestors (x, y).
    Vec2 AccumulatedScale() const;
    // The canvas this widget belongs to, or nullptr.
    Canvas* GetCanvas() const;

    virtual void Draw(Painter& painter) = 0;

protected:
    Widget() = default;
    // The colour to draw with: colour times tint.
    Color DrawColor() const;

    Vec2 _size{100, 100};
    Vec2 _anchor{0.5f, 0.5f};
    Color _color;
    bool _raycastTarget = true;
    Color _tint;
};
