#pragma once
// The built-in player (--autoplay, and the stage checker): it plays the game only through the pointer
// input, as a finger would. It taps start on the title, presses on the hand, drags it along the stage's
// hint line in small steps, lifts the finger in the goal, closes ads when their close button shows, taps
// next after a clear (skip after a failure), and stops after a number of stages with a verdict. With each
// outcome it logs the hookables the rope was wrapped on during the stage ("autoplay: wrapped
// hookables: 1 3") and how often a bend came undone ("autoplay: unwraps: 1"), which tells the stage
// checker how many wraps a route needed and how hard it is. A clear
// counts once the game has stored it, so the verdict never runs ahead of save.db.
//
// The drag is closed-loop: each frame the finger moves a short step toward the next hint point from where
// the hand really is, so both motion models and small pushes by obstacles are followed.

#include "platform/EngineSystem.h"
#include "platform/Math.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <vector>

class GameManager;
class GameObject;
class StageManager;

class AutoPlayer : public EngineSystem {
public:
    struct Result {
        int cleared = 0;
        int failed = 0;
    };
    // Ends after `stages` stage outcomes (clears and failures); then calls `finished` (or asks to quit).
    explicit AutoPlayer(int stages, std::function<void(const Result&)> finished = {});

    // Game seconds to leave between a stage's start and the first press on its hand: the stage checker
    // tries a route at several delays to learn whether moving hazards ask for timing.
    void SetFirstPressDelay(float seconds) { _firstPressDelaySeconds = seconds; }

    void PollInput() override;

    const Result& Outcome() const { return _result; }
    bool IsFinished() const { return _finished; }

    // Finger travel per frame, in world units: small enough that a pin is never jumped over.
    static constexpr float StepWorldUnits = 0.12f;
    // A run that sees no stage outcome for this long counts the stage as failed and ends.
    static constexpr float StageTimeoutSeconds = 90.f;

private:
    enum class Phase { Waiting, Dragging, Lifted };

    GameManager* FindGameManager();
    void Tap(Vec2 screen);
    bool TapIfShown(GameObject* button);
    bool CloseAd();
    void PlayStage(StageManager& stage);
    void StartDrag(StageManager& stage);
    void ContinueDrag(StageManager& stage);
    void WatchForNoOutcome(GameManager& game);
    bool IsPointReached(Vec2 handPosition) const;
    bool IsClearSaved(StageManager& stage) const;
    void Record(bool cleared);
    void Finish();

    int _stagesToPlay;
    std::function<void(const Result&)> _onFinished;
    Result _result;
    bool _finished = false;

    Phase _phase = Phase::Waiting;
    uint64_t _stageId = 0;  // the stage object being played (or last played)
    bool _outcomeRecorded = false;
    std::vector<Vec2> _route;  // the hint line's points, world units
    size_t _nextPoint = 0;
    Vec2 _finger;             // reference pixels
    int _cooldownFrames = 0;  // frames to leave between two taps
    std::optional<Vec2> _pendingRelease;
    float _stageSeconds = 0;  // game time since the last outcome
    float _firstPressDelaySeconds = 0;
    float _waitedSeconds = 0;         // game time since this stage started, until the first press
    std::set<int> _wrappedHookables;  // every hookable the rope has been wrapped on during this stage
    std::vector<int> _wrappedNow;     // the rope's bends as of the last frame
    int _unwraps = 0;                 // bends that came undone during this stage
};
