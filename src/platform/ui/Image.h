#pragma once
// A picture on a canvas: an SVG sprite (1 SVG unit = 1 reference pixel) stretched over the widget's
// rectangle, or a plain coloured rectangle with no sprite. `_fillAmount` shows only the left part
// (0..1); `_preserveAspect` fits the picture inside the rectangle at its natural aspect.

#include "platform/ui/Widget.h"

#include <string>

class Image : public Widget {
public:
    void Reflect(Fields& f) override;
    void Awake() override;
    void Draw(Painter& painter) override;

    const std::string& Sprite() const { return _sprite; }
    // Reads the file at once, so bad content is found even in a run that draws nothing.
    void SetSprite(std::string sprite);
    float FillAmount() const { return _fillAmount; }
    void SetFillAmount(float amount) { _fillAmount = Math::Clamp01(amount); }
    bool PreserveAspect() const { return _preserveAspect; }
    void SetPreserveAspect(bool preserve) { _preserveAspect = preserve; }

private:
    std::string _sprite;
    float _fillAmount = 1;
    bool _preserveAspect = false;
};
