/*
 * Keeps a value within two bounds and mirrors it in a fill image and a handle. Dragging and the
 * setters for value and bounds go through SetValue, which emits only on a real change.
 */
#include "platform/ui/Slider.h"

#include "platform/Fields.h"
#include "platform/GameObject.h"
#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>

void Slider::Reflect(Fields& f) {
    f("_minValue", _minValue);
    f("_maxValue", _maxValue);
    f("_value", _value);
    f("_wholeNumbers", _wholeNumbers);
    f("_interactable", _interactable);
    f("_fillImage", _fillImage);
    f("_handle", _handle);
}

// Reflect fills the fields without going through SetValue, so the visuals are first matched here.
void Slider::Start() {
    Refresh();
}

void Slider::SetValue(float value) {
    // std::clamp needs low <= high, and the bounds may be given in reverse.
    float low = std::min(_minValue, _maxValue), high = std::max(_minValue, _maxValue);
    value = std::clamp(value, low, high);
    if (_wholeNumbers) value = std::round(value);
    if (value == _value) return;
    _value = value;
    Refresh();
    _onValueChanged.Emit(_value);
}

void Slider::SetMinValue(float value) {
    _minValue = value;
    SetValue(_value);
    // SetValue skips its refresh when the value stays, yet its share can change: 5 is half of
    // 0..10 but a quarter of -10..10 is not, being 0.75.
    Refresh();
}

void Slider::SetMaxValue(float value) {
    _maxValue = value;
    SetValue(_value);
    Refresh();
}

void Slider::SetFillImage(Image* fill) {
    _fillImage = fill;
    Refresh();
}

bool Slider::CanBeDragged() const {
    return _interactable && IsActiveAndEnabled();
}

float Slider::Normalized() const {
    float range = _maxValue - _minValue;
    return range == 0 ? 0.f : Math::Clamp01((_value - _minValue) / range);
}

void Slider::DragTo(Vec2 referencePoint) {
    const Widget* track = Object().GetComponent<Widget>();
    if (!track) return;
    UiRect rect = track->ScreenRect();
    if (rect.size.x <= 0) return;
    // For a track centred at 360 and 400 wide, x = 260 gives (260 - 160) / 400 = 0.25.
    float t = Math::Clamp01((referencePoint.x - (rect.center.x - rect.size.x / 2)) / rect.size.x);
    SetValue(Math::Lerp(_minValue, _maxValue, t));
}

void Slider::Refresh() {
    float t = Normalized();
    if (Image* fill = _fillImage.Get()) fill->SetFillAmount(t);
    GameObject* handle = _handle.Get();
    const Widget* track = Object().GetComponent<Widget>();
    if (!handle || !track) return;
    Vec3 position = handle->LocalPosition();
    // Measured from the track's centre: on a 400 wide track, t = 0.25 puts the handle at -100.
    position.x = (t - 0.5f) * track->Size().x;
    handle->SetLocalPosition(position);
}
