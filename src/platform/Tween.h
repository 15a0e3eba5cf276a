#pragma once
// Tweens: a value driven from its current value to an end value over a duration, advanced by the frame
// loop's tween phase with scaled frame time. The start value is taken when the tween first runs.
//
//   Tween move = Tweens::Move(hand, {2, 3, 0}, 0.5f).SetEase(Ease::Linear);
//   Tweens::Scale(button, {1.2f, 1.2f, 1}, 0.5f).SetLoops(-1, LoopType::Yoyo);
//   co_await move;          // resumes when it completes or is killed
//   move.Kill();            // stops where it is, without completing
//
// A tween on a target object is killed when that object is destroyed. Default easing: OutQuad.

#include "platform/Easing.h"
#include "platform/Math.h"
#include "platform/Ref.h"
#include "platform/Task.h"

#include <functional>
#include <memory>
#include <vector>

class GameObject;

enum class LoopType { Restart, Yoyo };
enum class RotateMode {
    Shortest,   // turns the short way to the end angle
    Beyond360,  // turns through the literal difference, full turns included
};

struct TweenState;

class Tween {
public:
    Tween() = default;
    explicit Tween(std::shared_ptr<TweenState> state) : _state(std::move(state)) {}

    Tween& SetEase(Ease ease);
    // loops: number of plays (1 by default), -1 for endless.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    Tween& SetDelay(float seconds);
    Tween& OnComplete(std::function<void()> callback);

    // Stops the tween; with complete = true it first jumps to the end and runs the completion callback.
    void Kill(bool complete = false);
    // True until the tween has completed or been killed.
    bool IsActive() const;
    bool IsComplete() const;
    float Duration() const;

    struct Awaiter : WaitNode {
        std::shared_ptr<TweenState> state;
        explicit Awaiter(std::shared_ptr<TweenState> s) : state(std::move(s)) {}
        bool await_ready() const;
        void await_suspend(std::coroutine_handle<> handle) { Suspend(handle, {}); }
        void await_resume() const {}
        bool Poll(float) override;
    };
    Awaiter operator co_await() const { return Awaiter(_state); }

    const std::shared_ptr<TweenState>& State() const { return _state; }

private:
    std::shared_ptr<TweenState> _state;
};

// Several tweens played in order (Append) or together (Join), as one tween.
class Sequence {
public:
    Sequence();
    Sequence& Append(Tween tween);
    // Plays alongside the last appended tween.
    Sequence& Join(Tween tween);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    // The sequence as a tween (loops, callbacks, kill, await).
    Tween AsTween() const { return Tween(_state); }
    operator Tween() const { return AsTween(); }

private:
    std::shared_ptr<TweenState> _state;
    float _lastStart = 0;
};

// Runs the tweens of one engine.
class TweenManager {
public:
    void Add(const std::shared_ptr<TweenState>& tween);
    void Update(float deltaSeconds);
    // Kills the tweens whose target is `target` (and, optionally, with complete = true, completes them).
    int KillTweensOf(const EngineObject& target, bool complete = false);
    void KillAll();
    int ActiveCount() const { return static_cast<int>(_tweens.size()); }
    // Whether Update has anything to drive (tweens added during an update join the list before it ends).
    bool HasTweens() const { return !_tweens.empty(); }

private:
    std::vector<std::shared_ptr<TweenState>> _tweens;
    std::vector<std::shared_ptr<TweenState>> _added;
    std::vector<TweenState*> _nested;  // kept for its storage, refilled every update
    bool _updating = false;
};

namespace Tweens {

// A float/vector/colour driven through a getter and a setter; `target` (may be null) bounds its life.
Tween Float(EngineObject* target, std::function<float()> get, std::function<void(float)> set, float end, float seconds);
Tween Vector(EngineObject* target, std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 end, float seconds);
Tween ColorTo(EngineObject* target, std::function<Color()> get, std::function<void(Color)> set, Color end,
              float seconds);
// Calls `callback` after `seconds` (as a tween, so it can be killed and awaited).
Tween DelayedCall(float seconds, std::function<void()> callback);

Tween Move(GameObject& object, Vec3 end, float seconds);
Tween LocalMove(GameObject& object, Vec3 end, float seconds);
Tween Rotate(GameObject& object, Vec3 endEuler, float seconds, RotateMode mode = RotateMode::Shortest);
Tween LocalRotate(GameObject& object, Vec3 endEuler, float seconds, RotateMode mode = RotateMode::Shortest);
Tween Scale(GameObject& object, Vec3 end, float seconds);
Tween Scale(GameObject& object, float end, float seconds);

}  // namespace Tweens
