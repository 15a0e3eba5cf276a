/*
 * Makes a sprite in the world act as a button and reports its presses to an IUIButtonPush. A touch
 * that begins inside darkens the sprite, and if it also ends inside, Push plays a sound and asks
 * the owner to act. Initialize must supply the owner and arm the button before a push counts.
 * Update sleeps between press changes; the button registers with the Input system for its wake-ups
 * in OnEnable and leaves it in OnDisable.
 */
#include "screens/SpriteUIButton.h"

#include "platform/Engine.h"
#include "platform/Fields.h"
#include "platform/GameObject.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/UiSystem.h"
#include "screens/IUIButtonPush.h"
#include "sound/SoundMng.h"

#include <cmath>

namespace {
constexpr float PulseSeconds = 0.5f;
constexpr Vec3 PulseScale{1.5f, 1.5f, 1.0f};
constexpr float PressedShade = 0.8f;

// Prefers the camera that is rendering and falls back to the main one. The result can be null, so
// callers test it.
Camera* PointerCamera() {
    if (Camera* rendering = Camera::Rendering()) return rendering;
    return Camera::Main();
}
}  // namespace

void SpriteUIButton::Reflect(Fields& f) {
    f("_buttonKind", _buttonKind);
    f("_isZoomInOut", _isZoomInOut);
    f("_hitSize", _hitSize);
}

// Serves for re-arming too: it clears _isPushTaken, so an owner that accepted a push calls it
// again to allow the next.
void SpriteUIButton::Initialize(IUIButtonPush* buttonParent) {
    _buttonParent = buttonParent;
    if (_isZoomInOut) SetActiveButtonZoomInOut(true);
    _enable = true;
    _isPushTaken = false;
}

void SpriteUIButton::Push() {
    if (!_enable || _isPushTaken || !_buttonParent) return;
    SoundMng::Play(GetEngine(), GameSound::Button);
    // An answer of false leaves the button ready for another push. After true, later pushes are
    // dropped before the sound plays.
    _isPushTaken = _buttonParent->Push2dButton(_buttonKind);
}

void SpriteUIButton::SetActiveButtonZoomInOut(bool active) {
    if (active) {
        // Ends an earlier pulse first, so that two endless tweens never drive the same scale.
        _zoomInOutTweener.Kill();
        _zoomInOutTweener = Tweens::Scale(Object(), PulseScale, PulseSeconds).SetLoops(-1, LoopType::Yoyo);
        return;
    }
    // With no pulse to stop, the scale is left as it is instead of being forced to 1.
    if (!_zoomInOutTweener.State()) return;
    _zoomInOutTweener.Kill();
    Object().SetLocalScale({1, 1, 1});
}

// Tests an upright box centred on the object, using the sprite's size, or _hitSize when there is
// no sprite or its size is zero. A 2 x 1 sprite at scale 1.5 reaches 1.5 sideways and 0.75 up and
// down, edges included. The scale is the current one, so the box grows and shrinks with the pulse;
// abs keeps it valid for mirrored, negative scales.
bool SpriteUIButton::Contains(Vec2 worldPoint) const {
    Vec2 size = _hitSize;
    if (auto* sprite = Object().GetComponent<SpriteRenderer>(); sprite && sprite->Size() != Vec2{0, 0}) {
        size = sprite->Size();
    }
    const Vec3 scale = Object().LossyScale();
    const Vec2 half{std::abs(size.x * scale.x) / 2, std::abs(size.y * scale.y) / 2};
    const Vec2 offset = worldPoint - Object().Position().xy();
    return std::abs(offset.x) <= half.x && std::abs(offset.y) <= half.y;
}

bool SpriteUIButton::HitsScreenPoint(Vec2 referencePoint) const {
    Camera* camera = PointerCamera();
    return camera && Contains(camera->ScreenToWorldPoint({referencePoint, 0}).xy());
}

int SpriteUIButton::TouchSortingOrder() const {
    auto* sprite = Object().GetComponent<SpriteRenderer>();
    return sprite ? sprite->SortingOrder() : 0;
}

void SpriteUIButton::Update() {
    // Only a touch that begins or ends changes a button. On every other frame (idle, or each of a drag) the
    // button sleeps out of the Update phase, and the Input wakes it for the next press change (see OnEnable).
    if (!_input) WatchPresses();
    // OnEnable may have run without an Input system to register with, so the lookup is repeated
    // until one is found.
    if (!_input) return;
    if (!_input->PointerPressChanged()) return SleepInUpdate();
    std::optional<Touch> pointer = _input->Pointer();
    if (!pointer) return;
    Camera* camera = PointerCamera();
    if (!camera || !UiSystem::PointerOwnedBy(*this)) return;
    const Vec2 world = camera->ScreenToWorldPoint({pointer->position, 0}).xy();
    switch (pointer->phase) {
        case TouchPhase::Began:
            SetPressed(Contains(world));
            break;
        case TouchPhase::Ended:
            // Both ends of the touch must be inside: sliding off and releasing elsewhere gives no
            // push, and neither does sliding in from outside.
            if (_isPressed && Contains(world)) Push();
            SetPressed(false);
            break;
        case TouchPhase::Canceled:
            SetPressed(false);
            break;
        default:
            break;
    }
}

void SpriteUIButton::OnEnable() {
    if (UiSystem* ui = UiSystem::Find()) ui->AddTarget(*this);
    WatchPresses();
    // Asleep since before it was disabled, it would miss a press that begins on the frame it comes back.
    WakeUpdate();
}

void SpriteUIButton::OnDisable() {
    if (UiSystem* ui = UiSystem::Find()) ui->RemoveTarget(*this);
    if (_input) _input->RemovePressWatcher(*this);
    _input = nullptr;
    // Restores the colour here, because a disabled button would not see the touch end.
    SetPressed(false);
}

void SpriteUIButton::WatchPresses() {
    Engine* engine = GetEngine();
    _input = engine ? engine->GetSystem<Input>() : nullptr;
    if (_input) _input->AddPressWatcher(*this);
}

void SpriteUIButton::SetPressed(bool pressed) {
    // Protects _releasedColor: a second press in a row would otherwise save the darkened colour as
    // the normal one. Pressing turns a channel of 1.0 into 0.8 and leaves alpha alone.
    if (pressed == _isPressed) return;
    _isPressed = pressed;
    auto* sprite = Object().GetComponent<SpriteRenderer>();
    if (!sprite) return;
    if (!pressed) {
        sprite->SetColor(_releasedColor);
        return;
    }
    _releasedColor = sprite->GetColor();
    const Color c = _releasedColor;
    sprite->SetColor({c.r * PressedShade, c.g * PressedShade, c.b * PressedShade, c.a});
}
