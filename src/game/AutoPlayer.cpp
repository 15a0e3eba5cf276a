#include "game/AutoPlayer.h"

#include "game/GameManager.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Time.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/services/AdNetworkHouse.h"
#include "platform/services/AdNetworkHouseScreen.h"
#include "platform/ui/Button.h"
#include "platform/ui/Widget.h"
#include "rope/LineRenderingManager.h"
#include "rope/SystemInputController.h"
#include "stage/HintController.h"
#include "stage/StageManager.h"

#include <algorithm>
#include <iostream>

namespace {

// Frames left between two taps, so that a panel's click window and fades are never raced.
constexpr int kTapCooldownFrames = 20;
// The hand counts as at a hint point within this distance (world units).
constexpr float kReachedDistance = 0.06f;
// A point on the way counts as passed within this distance once the hand is beyond it (world units).
constexpr float kPassedDistance = 0.3f;
constexpr float kLastPointDistance = 0.15f;

GameObject* FindActive(GameObject& root, const std::string& name) {
    if (root.Name() == name && root.ActiveInHierarchy()) return &root;
    for (int i = 0; i < root.ChildCount(); ++i)
        if (GameObject* found = FindActive(*root.Child(i), name)) return found;
    return nullptr;
}

Vec2 ScreenPositionOf(GameObject& object) {
    if (const Widget* widget = object.GetComponent<Widget>()) return widget->ScreenRect().center;
    Camera* camera = Camera::Main();
    return camera ? camera->WorldToScreenPoint(object.Position()).xy() : Vec2{};
}

Vec2 WorldToScreen(Vec2 world) {
    Camera* camera = Camera::Main();
    return camera ? camera->WorldToScreenPoint(Vec3(world, 0)).xy() : world;
}

}  // namespace

AutoPlayer::AutoPlayer(int stages, std::function<void(const Result&)> finished)
    : _stagesToPlay(stages), _onFinished(std::move(finished)) {}

GameManager* AutoPlayer::FindGameManager() {
    for (const auto& root : GetEngine()->ActiveScene().Roots())
        if (GameManager* game = root->GetComponentInChildren<GameManager>()) return game;
    return nullptr;
}

void AutoPlayer::Tap(Vec2 screen) {
    Input* input = GetEngine()->GetSystem<Input>();
    if (!input) return;
    input->InjectPointer(TouchPhase::Began, screen);
    _pendingRelease = screen;
    _cooldownFrames = kTapCooldownFrames;
}

bool AutoPlayer::TapIfShown(GameObject* object) {
    if (!object || !object->ActiveInHierarchy()) return false;
    if (Button* button = object->GetComponent<Button>(); button && !button->CanBePressed()) return false;
    Tap(ScreenPositionOf(*object));
    return true;
}

bool AutoPlayer::CloseAd() {
    auto* ads = GetEngine()->GetSystem<AdNetworkHouse>();
    if (!ads || ads->Showing() == AdNetworkHouse::FullScreenAd::None) return false;
    if (ads->CanCloseAd() && _cooldownFrames == 0) Tap(AdNetworkHouseScreen::CloseButtonCenter);
    return true;  // nothing else is tapped while an ad covers the game
}

void AutoPlayer::PollInput() {
    if (_finished || !GetEngine()) return;
    Input* input = GetEngine()->GetSystem<Input>();
    if (!input) return;
    input->SetMouseRule(false);
    if (_pendingRelease) {
        input->InjectPointer(TouchPhase::Ended, *_pendingRelease);
        _pendingRelease.reset();
        return;
    }
    if (_cooldownFrames > 0) --_cooldownFrames;
    if (CloseAd()) return;
    GameManager* game = FindGameManager();
    if (!game) return;
    WatchForNoOutcome(*game);
    if (_finished) return;

    switch (game->GetGameStatus()) {
        case GameStatus::Title:
            if (_cooldownFrames == 0) TapIfShown(GetEngine()->ActiveScene().Find("Canvas/Title/StartButton"));
            return;
        case GameStatus::PlayInGame:
            if (StageManager* stage = game->CurrentStageManager()) PlayStage(*stage);
            return;
        case GameStatus::ResultSuccess:
        case GameStatus::ResultFail: {
            StageManager* stage = game->CurrentStageManager();
            if (!stage) return;
            if (_phase == Phase::Dragging) {
                input->InjectPointer(TouchPhase::Ended, _finger);
                _phase = Phase::Lifted;
            }
            bool cleared = game->GetGameStatus() == GameStatus::ResultSuccess;
            bool outcomeSettled = !cleared || IsClearSaved(*stage);
            if (!_outcomeRecorded && outcomeSettled && stage->Object().Id() == _stageId) Record(cleared);
            if (_finished || _cooldownFrames > 0 || !outcomeSettled) return;
            // After a failure the run moves on through the paid skip, as a player who gives up would.
            const char* button = cleared ? "NextButton" : "SkipButton";
            if (!TapIfShown(FindActive(stage->Object(), button)) && !cleared)
                TapIfShown(FindActive(stage->Object(), "ReplayButton"));
            return;
        }
        default:
            return;
    }
}

void AutoPlayer::PlayStage(StageManager& stage) {
    if (stage.Object().Id() != _stageId) {
        _stageId = stage.Object().Id();
        _outcomeRecorded = false;
        _phase = Phase::Waiting;
        _waitedSeconds = 0;
        _wrappedHookables.clear();
        _wrappedNow.clear();
        _unwraps = 0;
    }
    if (LineRenderingManager* rope = stage.GetLineRenderingManager()) {
        const std::vector<int>& wrapped = rope->HookableIndexList();
        for (int index : wrapped)
            if (index >= 0) _wrappedHookables.insert(index);
        // A bend that was there last frame and is gone now came unwrapped.
        for (int index : _wrappedNow)
            if (index >= 0 && std::find(wrapped.begin(), wrapped.end(), index) == wrapped.end()) ++_unwraps;
        _wrappedNow = wrapped;
    }
    if (_phase == Phase::Waiting && _waitedSeconds < _firstPressDelaySeconds) {
        _waitedSeconds += Time::UnscaledDeltaTime();
        return;
    }
    if (_phase == Phase::Waiting)
        StartDrag(stage);
    else if (_phase == Phase::Dragging)
        ContinueDrag(stage);
}

void AutoPlayer::WatchForNoOutcome(GameManager& game) {
    _stageSeconds += Time::UnscaledDeltaTime();
    if (_stageSeconds <= StageTimeoutSeconds) return;
    Log::Error("autoplay: no stage outcome for " + std::to_string(int(StageTimeoutSeconds)) + " s (status " +
               std::to_string(static_cast<int>(game.GetGameStatus())) + ", hint point " + std::to_string(_nextPoint) +
               " of " + std::to_string(_route.size()) + "); giving up");
    Record(false);
    Finish();
}

void AutoPlayer::StartDrag(StageManager& stage) {
    GameManager* game = FindGameManager();
    SystemInputController* touch = game ? game->GetSystemInputController() : nullptr;
    LineRenderingManager* hand = stage.GetLineRenderingManager();
    HintController* hint = stage.GetHintController();
    if (!touch || !touch->IsActiveUpdate() || !hand || !hint || _cooldownFrames > 0) return;
    _route.clear();
    for (const Vec3& point : hint->HintPoints()) _route.push_back(point.xy());
    if (_route.empty()) {
        Log::Error("autoplay: stage " + std::to_string(stage.NowStageLv()) + " has no hint line");
        Record(false);
        Finish();
        return;
    }
    _nextPoint = 0;
    _finger = WorldToScreen(hand->HandObject()->Position().xy());
    GetEngine()->GetSystem<Input>()->InjectPointer(TouchPhase::Began, _finger);
    _phase = Phase::Dragging;
}

bool AutoPlayer::IsPointReached(Vec2 handPosition) const {
    Vec2 point = _route[_nextPoint];
    float distance = Vec2::Distance(handPosition, point);
    if (distance < kReachedDistance) return true;
    // A hand with momentum (the velocity model) can swing around a point without ever settling on it: a
    // point on the way also counts once the hand is near it and already past it along the next leg.
    // The last point (in the goal) is met a little more loosely for the same reason.
    if (_nextPoint + 1 >= _route.size()) return distance < kLastPointDistance;
    if (distance >= kPassedDistance) return false;
    Vec2 leg = _route[_nextPoint + 1] - point;
    Vec2 beyond = handPosition - point;
    return leg.x * beyond.x + leg.y * beyond.y > 0;
}

void AutoPlayer::ContinueDrag(StageManager& stage) {
    LineRenderingManager* hand = stage.GetLineRenderingManager();
    if (!hand) return;
    Vec2 handPosition = hand->HandObject()->Position().xy();
    while (_nextPoint < _route.size() && IsPointReached(handPosition)) ++_nextPoint;
    if (_nextPoint >= _route.size()) {
        GetEngine()->GetSystem<Input>()->InjectPointer(TouchPhase::Ended, _finger);
        _phase = Phase::Lifted;
        _cooldownFrames = kTapCooldownFrames;
        return;
    }
    Vec2 toTarget = _route[_nextPoint] - handPosition;
    float length = toTarget.Length();
    // The hand follows the finger a few physics steps late; closing only half of the last gap per frame
    // keeps the approach from circling a point it never gets within reach of.
    float stepLength = length < StepWorldUnits ? length * 0.5f : StepWorldUnits;
    Vec2 stepWorld = toTarget * (stepLength / length);
    Camera* camera = Camera::Main();
    float pixelsPerUnit = camera ? camera->PixelsPerUnit() : 100.f;
    // Screen y grows downward while world y grows upward.
    _finger += Vec2{stepWorld.x, -stepWorld.y} * pixelsPerUnit;
    GetEngine()->GetSystem<Input>()->InjectPointer(TouchPhase::Moved, _finger);
}

bool AutoPlayer::IsClearSaved(StageManager& stage) const {
    // The clear is stored by the end-of-stage zoom (report, level, then the reward); the success panel's
    // next button shows during it and the zoom ends after the reward is paid, so a run never ends on a clear the save
    // has not seen.
    return !stage.IsZooming() && FindActive(stage.Object(), "NextButton") != nullptr;
}

void AutoPlayer::Record(bool cleared) {
    std::string wrapped;
    for (int index : _wrappedHookables) wrapped += " " + std::to_string(index);
    Log::Info("autoplay: wrapped hookables:" + wrapped);
    Log::Info("autoplay: unwraps: " + std::to_string(_unwraps));
    _outcomeRecorded = true;
    _stageSeconds = 0;
    (cleared ? _result.cleared : _result.failed) += 1;
    if (_result.cleared + _result.failed >= _stagesToPlay) Finish();
}

void AutoPlayer::Finish() {
    if (_finished) return;
    _finished = true;
    std::string verdict =
        "autoplay: " + std::to_string(_result.cleared) + " cleared, " + std::to_string(_result.failed) + " failed";
    std::cout << verdict << std::endl;
    Log::Info(verdict);
    if (_onFinished)
        _onFinished(_result);
    else
        GetEngine()->RequestQuit();
}
