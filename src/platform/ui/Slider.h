#pragma once
// A horizontal slider over the widget on its object (the track). Dragging sets the value from the
// pointer's x along the track; `_fillImage` (optional) shows the value as its fill amount and `_handle`
// (optional) is moved along the track. Every change of the value is an item of OnValueChanged.

#include "platform/AsyncEvent.h"
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Ref.h"

class Image;
class GameObject;

class Slider : public Component {
public:
    void Reflect(Fields& f) override;
    void Start() override;

    AsyncEvent<float>& OnValueChanged() { return _onValueChanged; }
    float Value() const { return _value; }
    // Clamped to the range and rounded with `_wholeNumbers`; emits when the value changes.
    void SetValue(float value);
    float MinValue() const { return _minValue; }
    void SetMinValue(float value);
    float MaxValue() const { return _maxValue; }
    void SetMaxValue(float value);
    bool WholeNumbers() const { return _wholeNumbers; }
    void SetWholeNumbers(bool whole) {
        _wholeNumbers = whole;
        SetValue(_value);
    }
    bool Interactable() const { return _interactable; }
    void SetInteractable(bool interactable) { _interactable = interactable; }
    bool CanBeDragged() const;
    void SetFillImage(Image* fill);

    // Called by the UI system while the pointer drags it (reference pixels).
    void DragTo(Vec2 referencePoint);

private:
    float Normalized() const;
    void Refresh();

    float _minValue = 0;
    float _maxValue = 1;
    float _value = 0;
    bool _wholeNumbers = false;
    bool _interactable = true;
    Ref<Image> _fillImage;
    Ref<GameObject> _handle;
    AsyncEvent<float> _onValueChanged;
};
