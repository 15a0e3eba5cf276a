#include "rope/SystemInputController.h"

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/render/Camera.h"
#include "platform/ui/UiSystem.h"
#include "rope/LineRenderingManager.h"

namespace {
constexpr const char* TapableTag = "UITapable";
// The depth handed to the screen-to-world conversion; an orthographic camera ignores it for x and y.
constexpr float PointerDepth = -10.f;
}  // namespace

void SystemInputController::Reflect(Fields&) {}

void SystemInputController::Initialize(LineRenderingManager* lineRenderingManager) {
    _lineRenderingManager = lineRenderingManager;
}

void SystemInputController::Update() {
    if (!_isActive) return;
    Input* input = Input::Current();
    if (!input || !ReadPointer(*input)) return;
    if (HasTapableButton(IsTapableUGUIHit({touchPosition.x, touchPosition.y, 0}))) {
        Log::Info("Is UI");
        return;
    }
    LineRenderingManager* hand = _lineRenderingManager.Get();
    if (!Camera::Main() || !hand) return;
    DriveHand(*hand);
}

bool SystemInputController::ReadPointer(const Input& input) {
    if (input.UsesMouseRule()) {
        if (input.GetMouseButtonDown(0))
            touchPhase = TouchPhase::Began;
        else if (input.GetMouseButtonUp(0))
            touchPhase = TouchPhase::Ended;
        else if (input.GetMouseButton(0))
            touchPhase = TouchPhase::Moved;
        else
            return false;
        touchPosition = input.MousePosition();
        return true;
    }
    if (input.TouchCount() == 0) return false;
    Touch touch = input.GetTouch(0);
    touchPhase = touch.phase;
    touchPosition = touch.position;
    return true;
}

void SystemInputController::DriveHand(LineRenderingManager& hand) const {
    const Camera& camera = *Camera::Main();
    if (touchPhase == TouchPhase::Began) {
        Vec3 world = camera.ScreenToWorldPoint({touchPosition.x, touchPosition.y, PointerDepth});
        hand.StartMove(world.x, world.y);
    }
    if (touchPhase == TouchPhase::Ended) hand.HandOffButton();
    if (touchPhase == TouchPhase::Moved) {
        Vec3 world = camera.ScreenToWorldPoint({touchPosition.x, touchPosition.y, PointerDepth});
        hand.Move(world.x, world.y);
    }
}

TapableUIEnum SystemInputController::IsTapableUGUIHit(Vec3 mousePos) const {
    int bits = 0;
    for (const GameObject* hit : UiSystem::HitTestAll({mousePos.x, mousePos.y}))
        bits |= hit->CompareTag(TapableTag) ? 1 : 2;
    return static_cast<TapableUIEnum>(bits);
}
