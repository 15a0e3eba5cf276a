/*
 * Each frame the pointer reading passes a chain of gates (switched on, pointer present, touch
 * taken by the hand, no tagged control under it) before it moves the hand. ReadPointer stores the
 * reading in touchPosition and touchPhase, which the later steps use, so it has to run before
 * TakeTouch. _handTouch carries a touch's ownership from its first frame to the later ones.
 */
#include "rope/SystemInputController.h"

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/render/Camera.h"
#include "platform/ui/UiSystem.h"
#include "rope/LineRenderingManager.h"

namespace {
// The depth handed to the screen-to-world conversion; an orthographic camera ignores it for x and y.
constexpr float PointerDepth = -10.f;
}  // namespace

void SystemInputController::Reflect(Fields&) {}

void SystemInputController::Initialize(LineRenderingManager* lineRenderingManager) {
    _lineRenderingManager = lineRenderingManager;
}

// Where a UiSystem routes touches, a finger held while this goes off and on again does not resume
// its drag, since its number no longer matches.
void SystemInputController::SetActiveUpdate(bool isActive) {
    _isActive = isActive;
    if (!isActive) _handTouch = 0;
}

void SystemInputController::Update() {
    if (!_isActive) return;
    Input* input = Input::Current();
    if (!input || !ReadPointer(*input) || !TakeTouch()) return;
    if (HasTapableButton(IsTapableUGUIHit({touchPosition.x, touchPosition.y, 0}))) {
        Log::Info("Is UI");
        return;
    }
    LineRenderingManager* hand = _lineRenderingManager.Get();
    if (!Camera::Main() || !hand) return;
    DriveHand(*hand);
}

// Without a pointer the two fields keep the previous reading.
bool SystemInputController::ReadPointer(const Input& input) {
    std::optional<Touch> pointer = input.Pointer();
    if (!pointer) return false;
    touchPhase = pointer->phase;
    touchPosition = pointer->position;
    return true;
}

bool SystemInputController::TakeTouch() {
    UiSystem* ui = UiSystem::Find();
    if (!ui) return true;  // nothing routes touches: every touch is the world's
    // Ownership is settled only in the Began frame: if the world owns touch 7, 7 is kept and its
    // later frames match; otherwise 0 is kept and they are refused.
    if (touchPhase == TouchPhase::Began)
        _handTouch = ui->Owner() == UiSystem::TouchOwner::World ? ui->TouchNumber() : 0;
    return _handTouch != 0 && _handTouch == ui->TouchNumber();
}

// Dereferences the main camera, so the caller must have checked that there is one.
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

// Hits are ORed: a tagged and an untagged control give 1 | 2 = 3. Untagged ones alone give 2,
// which does not stop a drag.
TapableUIEnum SystemInputController::IsTapableUGUIHit(Vec3 mousePos) const {
    int bits = 0;
    for (const GameObject* hit : UiSystem::HitTestAll({mousePos.x, mousePos.y}))
        bits |= hit->CompareTag(TapableTag) ? 1 : 2;
    return static_cast<TapableUIEnum>(bits);
}
