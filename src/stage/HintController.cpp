/*
 * Shows and hides the hint line and moves the tutorial hand along it. EnableTutorial loops over
 * passes, each run by RunPassAsync, and both look at the shared flag isMoveHand, which
 * DisableTutorial clears to end them.
 */
#include "stage/HintController.h"

#include "platform/Fields.h"
#include "platform/GameObject.h"
#include "platform/Tween.h"
#include "platform/TweenAwait.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/SpriteRenderer.h"

namespace {
constexpr float kPauseAfterPassMs = 500.f;
}

void HintController::Reflect(Fields& f) {
    f("_hintLineRenderer", _hintLineRenderer);
    f("_handSprite", _handSprite);
}

void HintController::SetActiveHintLine(bool active) {
    if (GameObject* line = LineObject()) line->SetActive(active);
    if (GameObject* hand = HandObject()) hand->SetActive(active);
}

void HintController::DisableTutorial() {
    isMoveHand = false;
    if (GameObject* hand = HandObject()) hand->SetActive(false);
}

void HintController::Initialize() {
    if (GameObject* hand = HandObject()) hand->SetActive(false);
}

Task<void> HintController::EnableTutorial(float handSpeed) {
    if (!_hintLineRenderer || _hintLineRenderer->PositionCount() == 0 || handSpeed <= 0) co_return;
    // The line's points are world positions; a copy keeps the run steady if the line is edited meanwhile.
    const std::vector<Vec3> waypoints = _hintLineRenderer->Positions();
    // The stage may be destroyed in the middle of a pass; the loop ends with this component.
    const CancellationToken token = DestroyToken();
    // Must be set before the first pass, which returns at its first waypoint when the flag is
    // down.
    isMoveHand = true;
    while (true) {
        co_await RunPassAsync(waypoints, handSpeed, token);
        co_await Delay(kPauseAfterPassMs, token);
        if (!isMoveHand) co_return;
    }
}

Task<void> HintController::RunPassAsync(const std::vector<Vec3>& waypoints, float handSpeed, CancellationToken token) {
    Vec3 firstPoint{};
    bool isFirstOfPass = true;
    for (const Vec3& waypoint : waypoints) {
        if (!isMoveHand) co_return;
        GameObject* hand = HandObject();
        if (!hand) co_return;
        // The pass's first waypoint places the hand instead of gliding it there, so the return
        // from the line's end is a jump. A hand found hidden midway is treated alike: it is shown
        // on this waypoint, from which later distances are then measured.
        if (isFirstOfPass || !hand->ActiveSelf()) {
            hand->SetActive(true);
            hand->SetPosition(waypoint);
            firstPoint = waypoint;
            isFirstOfPass = false;
            continue;
        }
        const float distance = Vec3::Distance(firstPoint, waypoint);
        if (distance <= 0) {
            // speed / 0 would be an endless leg; a point on the first point is simply there already.
            hand->SetPosition(waypoint);
            continue;
        }
        // With handSpeed 6 and a first point at (0, 0), the leg to (3, 0) lasts 6 / 3 = 2 seconds
        // and the next, to (6, 0), lasts 6 / 6 = 1 second.
        co_await AwaitTween(Tweens::Move(*hand, waypoint, handSpeed / distance).SetEase(Ease::Linear), token);
    }
}

GameObject* HintController::HandObject() const {
    SpriteRenderer* sprite = _handSprite.Get();
    return sprite ? &sprite->Object() : nullptr;
}

GameObject* HintController::LineObject() const {
    LineRenderer* line = _hintLineRenderer.Get();
    return line ? &line->Object() : nullptr;
}

std::vector<Vec3> HintController::HintPoints() const {
    LineRenderer* line = _hintLineRenderer.Get();
    if (!line) return {};
    std::vector<Vec3> points = line->Positions();
    if (line->UseWorldSpace()) return points;
    // Points kept relative to the line's object are carried into the world in x and y; z is passed
    // through unchanged.
    for (Vec3& point : points) point = Vec3(line->Object().TransformPoint(point.xy()), point.z);
    return points;
}
