#pragma once
// Moves its object between world positions with the tween library's default easing, in one of three
// modes: back and forth for ever (from wherever the object is to _endPos), once to _endPos and stay, or
// to _endPos and back to _startPos for ever, mirrored at each end. Starts by itself when isMoveFromStart
// is set; the switching gimmick starts it with StartMove(). Motion ends when the component is destroyed.

#include "platform/CancellationToken.h"
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Task.h"

class PositionMoveGimmick : public Component {
public:
    bool isMoveFromStart = false;  // start by itself when the component starts
    bool isTurn = false;           // the automatic start uses the move-and-turn mode

    void Reflect(Fields& f) override;
    void Start() override;

    // Back and forth between the current position and _endPos (or the single move when _isOneMove).
    // Never the move-and-turn mode, whatever isTurn says.
    void StartMove();
    // Once to _endPos; the object stays there.
    void StartOneMove();
    // To _endPos and back to _startPos for ever, with a one-frame stop at _startPos.
    void StartMoveAndTurn();

    float MoveDurationSeconds() const { return _moveDuration; }

private:
    // A leg of 0 s or less would be no motion at all; such a value becomes 1 s.
    void CorrectDuration();
    Task<void> MoveBackAndForthAsync();
    Task<void> MoveOnceAsync();
    Task<void> MoveAndTurnAsync();
    void MultiplyScaleX(float factor);

    Vec3 _startPos;
    Vec3 _endPos;
    float _moveDuration = 1.f;  // seconds per leg
    bool _isOneMove = false;
    bool _isNotChangeDirection = false;
    bool _isMoveRestart = false;
    CancellationToken _token;
};
