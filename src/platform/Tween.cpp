/*
 * Runs tweens and sequences from shared state records. A factory or a Sequence makes a state and
 * lists it with the current engine's manager, whose Update advances the active ones by the frame's
 * time. GotoTime turns a time into a loop and an eased progress, then applies it to a channel or a
 * callback, or passes it to ApplySequence, which places the child tweens in the same way. Start
 * values are captured at the first application, not at creation. Handles share the state, so a
 * kill only clears its active flag and a later Update drops it from the list.
 */
#include "platform/Tween.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <new>

// The record behind a tween handle or a sequence. `active` says whether it still runs and
// `complete` is set by Finish alone, so a tween killed midway is inactive but not complete. A
// sequence leaves `duration` at 0 and takes its length from its children.
struct TweenState {
    std::weak_ptr<EngineObject> target;
    // Tells a tween made without a target from one whose target has expired; the weak pointer
    // alone is null in both cases.
    bool hasTarget = false;
    float duration = 0;
    float delay = 0;
    float elapsed = 0;
    Ease ease = Ease::OutQuad;
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    std::function<void()> onStart;     // captures the start value
    std::function<void(float)> apply;  // eased progress 0..1 (may overshoot)
    std::function<void()> onComplete;
    // A tween of an object's transform drives it here instead of through onStart/apply: gimmicks start
    // one every cycle, and callbacks holding their captures would each be an allocation.
    enum class Channel { None, Position, LocalPosition, Euler, LocalEuler, LocalScale };
    Channel channel = Channel::None;
    GameObject* object = nullptr;
    Vec3 from;  // the channel's value when the tween started
    Vec3 to;    // the end value; for a rotation, the turn from `from`
    RotateMode rotateMode = RotateMode::Shortest;
    bool started = false;
    bool active = true;
    bool complete = false;

    struct Child {
        std::shared_ptr<TweenState> tween;  // null for a callback
        // Seconds from the beginning of the sequence's loop; a child tween's own delay is added on
        // top.
        float start = 0;
        std::function<void()> callback;
        bool fired = false;
    };
    bool isSequence = false;
    std::vector<Child> children;

    float LoopSeconds() const;
    // An object already marked destroyed counts as lost even while something still holds a
    // reference to it.
    bool TargetLost() const {
        if (!hasTarget) return false;
        auto object = target.lock();
        return !object || object->IsDestroyed();
    }
};

namespace {

using Channel = TweenState::Channel;

// Tween states come and go with every cycle of a gimmick: a freed state's block goes on a list and the
// next tween takes it, so a running stage makes its tweens without the heap. The list only ever holds as
// many blocks as were alive at once. Tweens belong to the main thread, as the engine that runs them.
class BlockPool {
public:
    // The size counts only when the list is empty: a listed block is handed out unchecked, so
    // every request to one pool must be for the same size.
    void* Take(std::size_t bytes) {
        if (!_free) return ::operator new(bytes);
        FreeBlock* block = _free;
        _free = block->next;
        return block;
    }
    // The link is written into the freed block itself, so the list needs no memory of its own. The
    // old head is read before the new one is stored.
    void Give(void* memory) { _free = new (memory) FreeBlock{_free}; }

private:
    struct FreeBlock {
        FreeBlock* next;
    };
    FreeBlock* _free = nullptr;
};

// Hands out one block size only (allocate_shared asks for one block: the state and its counts together).
template <class T>
struct PoolAllocator {
    using value_type = T;
    PoolAllocator() = default;
    // allocate_shared converts the allocator to its own block type. As Pool() is a separate static
    // for each T, that type gets its own pool and the one-size rule holds.
    template <class U>
    PoolAllocator(const PoolAllocator<U>&) {}
    T* allocate(std::size_t n) {
        if (n != 1) return static_cast<T*>(::operator new(n * sizeof(T)));
        return static_cast<T*>(Pool().Take(sizeof(T)));
    }
    void deallocate(T* memory, std::size_t n) {
        if (n != 1) return ::operator delete(memory);
        Pool().Give(memory);
    }
    template <class U>
    bool operator==(const PoolAllocator<U>&) const {
        // The allocator has no state, so any copy may free what another one allocated.
        return true;
    }
    // Never destroyed: a handle released during the process's exit still finds its list.
    static BlockPool& Pool() {
        static BlockPool* pool = new BlockPool;
        return *pool;
    }
};

std::shared_ptr<TweenState> MakeState() {
    return std::allocate_shared<TweenState>(PoolAllocator<TweenState>{});
}

void StartChannel(TweenState& tween) {
    GameObject& o = *tween.object;
    switch (tween.channel) {
        case Channel::Position:
            tween.from = o.Position();
            return;
        case Channel::LocalPosition:
            tween.from = o.LocalPosition();
            return;
        case Channel::LocalScale:
            tween.from = o.LocalScale();
            return;
        case Channel::Euler:
        case Channel::LocalEuler: {
            tween.from = tween.channel == Channel::LocalEuler ? o.LocalEulerAngles() : o.EulerAngles();
            // `to` changes meaning here, from the end angles to the turn that ApplyChannel adds to
            // `from`, so this must run only once per tween. Without the wrap, going from 350 to 10
            // is a turn of -340, and half progress gives 350 - 170 = 180.
            Vec3 turn = tween.to - tween.from;
            if (tween.rotateMode == RotateMode::Shortest)
                turn = {Math::WrapAngle(turn.x), Math::WrapAngle(turn.y), Math::WrapAngle(turn.z)};
            tween.to = turn;
            return;
        }
        case Channel::None:
            return;
    }
}

void ApplyChannel(TweenState& tween, float t) {
    GameObject& o = *tween.object;
    switch (tween.channel) {
        case Channel::Position:
            return o.SetPosition(Vec3::Lerp(tween.from, tween.to, t));
        case Channel::LocalPosition:
            return o.SetLocalPosition(Vec3::Lerp(tween.from, tween.to, t));
        case Channel::LocalScale:
            return o.SetLocalScale(Vec3::Lerp(tween.from, tween.to, t));
        case Channel::Euler:
            return o.SetEulerAngles(tween.from + tween.to * t);
        case Channel::LocalEuler:
            return o.SetLocalEulerAngles(tween.from + tween.to * t);
        case Channel::None:
            return;
    }
}

// Captures the start value once. Later loops therefore begin from the same value, not from where
// the last loop ended, and a delayed tween begins from the value found when its delay is over.
void EnsureStarted(TweenState& tween) {
    if (tween.started) return;
    tween.started = true;
    if (tween.onStart) tween.onStart();
    if (tween.channel != Channel::None) StartChannel(tween);
}

void Apply(TweenState& tween, float easedProgress) {
    if (tween.apply) tween.apply(easedProgress);
    if (tween.channel != Channel::None) ApplyChannel(tween, easedProgress);
}

void ApplySequence(TweenState& sequence, float time);

// Puts the tween at `time` seconds after its delay; returns true when that is at or past its end.
bool GotoTime(TweenState& tween, float time) {
    const float loopSeconds = tween.LoopSeconds();
    const bool endless = tween.loops < 0;
    // An endless tween has a negative count, which max() turns into 1 here; `endless` keeps it
    // from finishing at that total.
    const float total = loopSeconds * static_cast<float>(std::max(tween.loops, 1));
    const bool finished = !endless && time >= total;
    if (finished) time = total;
    int loopIndex = 0;
    float inLoop = time;
    if (loopSeconds > 0) {
        // With 2-second loops and three of them, a time of 5 gives loop index 2 and 1 second into
        // it, so progress 0.5.
        loopIndex = static_cast<int>(std::floor(time / loopSeconds));
        inLoop = time - static_cast<float>(loopIndex) * loopSeconds;
        // The exact end would otherwise count as the start of one more loop. At time 6 of three
        // 2-second loops, floor gives index 3 with 0 seconds in it; stepping back gives index 2
        // with the full 2 seconds, so progress 1.
        if (finished && loopIndex > 0 && inLoop <= 0) {
            loopIndex -= 1;
            inLoop = loopSeconds;
        }
    }
    if (tween.isSequence) {
        if (loopIndex > 0 && inLoop < loopSeconds)
            for (auto& child : tween.children) child.fired = false;
        ApplySequence(tween, loopSeconds > 0 ? inLoop : 0);
        return finished;
    }
    // A tween of zero length has no loop to divide by and goes straight to its end value.
    float progress = loopSeconds > 0 ? Math::Clamp01(inLoop / loopSeconds) : 1.f;
    // Odd loops run backwards. The progress is mirrored before easing, so the way back retraces
    // the same curve; a Yoyo of two loops ends at its start value.
    if (tween.loopType == LoopType::Yoyo && loopIndex % 2 == 1) progress = 1 - progress;
    if (tween.apply || tween.channel != Channel::None) Apply(tween, Evaluate(tween.ease, progress));
    return finished;
}

// Places the children in list order, and a finite tween past its end is applied again at its end
// value on each call. A later child driving the same value is applied after it and so prevails; it
// also captures its start only once the earlier one has been put at its end.
void ApplySequence(TweenState& sequence, float time) {
    for (auto& child : sequence.children) {
        if (!child.tween) {
            // Not an exact match, since a frame's step usually jumps over the start time.
            if (!child.fired && time >= child.start) {
                child.fired = true;
                if (child.callback) child.callback();
            }
            continue;
        }
        float childTime = time - child.start - child.tween->delay;
        if (childTime < 0) continue;
        EnsureStarted(*child.tween);
        if (GotoTime(*child.tween, childTime) && !child.fired) {
            child.fired = true;
            if (child.tween->onComplete) child.tween->onComplete();
        }
    }
}

// A sequence's tweens end with it; they never run on their own afterwards.
void Deactivate(TweenState& tween) {
    tween.active = false;
    for (auto& child : tween.children)
        if (child.tween) Deactivate(*child.tween);
}

void Finish(TweenState& tween) {
    // The flags are set before the callback runs, so it sees the tween as done, and a Kill from
    // inside it does nothing.
    Deactivate(tween);
    tween.complete = true;
    if (tween.onComplete) tween.onComplete();
}

}  // namespace

// The length of one loop. For a sequence it is the latest end among its children: a tween starting
// at 1 with delay 0.5, duration 2 and three loops ends at 7.5. An endless child counts as one
// loop.
float TweenState::LoopSeconds() const {
    if (!isSequence) return duration;
    float end = 0;
    for (const auto& child : children) {
        if (!child.tween) {
            end = std::max(end, child.start);
            continue;
        }
        float childLoops = static_cast<float>(std::max(child.tween->loops, 1));
        end = std::max(end, child.start + child.tween->delay + child.tween->duration * childLoops);
    }
    return end;
}

// ---- Tween handle ----

Tween& Tween::SetEase(Ease ease) {
    if (_state) _state->ease = ease;
    return *this;
}
Tween& Tween::SetLoops(int loops, LoopType type) {
    if (_state) {
        // Zero would mean no run at all, so it becomes one; a negative count passes through and
        // means endless.
        _state->loops = loops == 0 ? 1 : loops;
        _state->loopType = type;
    }
    return *this;
}
Tween& Tween::SetDelay(float seconds) {
    if (_state) _state->delay = std::max(0.f, seconds);
    return *this;
}
Tween& Tween::OnComplete(std::function<void()> callback) {
    if (_state) _state->onComplete = std::move(callback);
    return *this;
}

// With `complete`, a tween of finite loops jumps to the end of its last loop, whatever is left of
// its delay, and onComplete runs. Without it the value stays where it is and onComplete does not
// run. A tween that is no longer active is left alone.
void Tween::Kill(bool complete) {
    if (!_state || !_state->active) return;
    if (complete) {
        // The start value must be captured first, as the tween may still be in its delay.
        EnsureStarted(*_state);
        GotoTime(*_state, _state->LoopSeconds() * static_cast<float>(std::max(_state->loops, 1)));
        Finish(*_state);
        return;
    }
    Deactivate(*_state);
}

bool Tween::IsActive() const {
    return _state && _state->active;
}
bool Tween::IsComplete() const {
    return _state && _state->complete;
}
float Tween::Duration() const {
    return _state ? _state->LoopSeconds() : 0.f;
}

// An empty handle or an ended tween does not suspend. A killed tween ends the wait just as a
// finished one does; IsComplete tells them apart.
bool Tween::Awaiter::await_ready() const {
    return !state || !state->active;
}
bool Tween::Awaiter::Poll(float) {
    return !state || !state->active;
}

// ---- Sequence ----

Sequence::Sequence() : _state(MakeState()) {
    _state->isSequence = true;
    _state->ease = Ease::Linear;
    if (Engine::HasCurrent()) Engine::Current().Tweens().Add(_state);
}

// Starts the tween at the sequence's present end and remembers that start for Join. Append of 2
// seconds, Join of 3, then Append puts the first two at 0 and the third at 3. Starts are fixed at
// the call, so set a child's delay and loops before passing it in.
Sequence& Sequence::Append(Tween tween) {
    float start = _state->LoopSeconds();
    _lastStart = start;
    if (tween.State()) _state->children.push_back({tween.State(), start, {}, false});
    return *this;
}

Sequence& Sequence::Join(Tween tween) {
    if (tween.State()) _state->children.push_back({tween.State(), _lastStart, {}, false});
    return *this;
}

// The gap is a child with neither tween nor callback, placed at the gap's end so that LoopSeconds
// counts it. `_lastStart` is not moved, so a Join after it still lines up with the last appended
// tween.
Sequence& Sequence::AppendInterval(float seconds) {
    float start = _state->LoopSeconds() + seconds;
    _state->children.push_back({nullptr, start, {}, false});
    return *this;
}

// Takes no time itself: it is placed at the present end, where the next Append also starts.
Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    _state->children.push_back({nullptr, _state->LoopSeconds(), std::move(callback), false});
    return *this;
}

// ---- Manager ----

void TweenManager::Add(const std::shared_ptr<TweenState>& tween) {
    (_updating ? _added : _tweens).push_back(tween);
}

// Advances the listed tweens by one frame. While it runs, Add puts new tweens in `_added`, so
// `_tweens` does not grow under the loop; they are first advanced in the next Update.
void TweenManager::Update(float deltaSeconds) {
    _updating = true;
    // Tweens inside a sequence are driven by the sequence, not on their own.
    std::vector<TweenState*>& nested = _nested;
    // Child tweens were listed by their factories like any other, so they are gathered here to be
    // skipped below; otherwise they would be advanced twice. The member vector keeps its capacity
    // between frames.
    nested.clear();
    for (auto& tween : _tweens)
        if (tween->isSequence)
            for (auto& child : tween->children)
                if (child.tween) nested.push_back(child.tween.get());
    for (size_t i = 0; i < _tweens.size(); ++i) {
        auto tween = _tweens[i];
        if (!tween->active) continue;
        if (std::find(nested.begin(), nested.end(), tween.get()) != nested.end()) continue;
        if (tween->TargetLost()) {
            // A tween that lost its target ends without its onComplete and without being marked
            // complete.
            Deactivate(*tween);
            continue;
        }
        tween->elapsed += deltaSeconds;
        // Time beyond the delay carries over: with a delay of 0.5 and steps of 0.2, the third step
        // reaches 0.6 and the tween starts 0.1 seconds in.
        float time = tween->elapsed - tween->delay;
        if (time < 0) continue;
        EnsureStarted(*tween);
        if (GotoTime(*tween, time)) Finish(*tween);
    }
    _updating = false;
    // Ended tweens are erased only after the loop, which goes by index.
    _tweens.erase(std::remove_if(_tweens.begin(), _tweens.end(), [](const auto& t) { return !t->active; }),
                  _tweens.end());
    for (auto& tween : _added) _tweens.push_back(tween);
    _added.clear();
}

// Returns the number of tweens killed. An expired target locks to null, which cannot equal the
// address of `target`.
int TweenManager::KillTweensOf(const EngineObject& target, bool complete) {
    int killed = 0;
    for (auto& state : _tweens) {
        if (!state->active || !state->hasTarget || state->target.lock().get() != &target) continue;
        Tween(state).Kill(complete);
        ++killed;
    }
    return killed;
}

// Runs no onComplete. The states stay listed, inactive, until a later Update removes them.
void TweenManager::KillAll() {
    for (auto& tween : _tweens) Deactivate(*tween);
    for (auto& tween : _added) Deactivate(*tween);
}

// ---- Factories ----

namespace {

// Holds the target weakly, so a running tween does not keep it alive. The state is already listed
// when returned; the caller fills in the rest before an Update can reach it. Without a current
// engine it is not listed and no manager advances it.
std::shared_ptr<TweenState> NewTween(EngineObject* target, float seconds) {
    auto state = MakeState();
    if (target) {
        state->target = target->weak_from_this();
        state->hasTarget = true;
    }
    state->duration = std::max(0.f, seconds);
    if (Engine::HasCurrent()) Engine::Current().Tweens().Add(state);
    return state;
}

template <class T, class Lerp>
Tween ValueTween(EngineObject* target, std::function<T()> get, std::function<void(T)> set, T end, float seconds,
                 Lerp lerp) {
    auto state = NewTween(target, seconds);
    // Shared because two separate callbacks need it: onStart writes the start value and apply
    // reads it on each update.
    auto start = std::make_shared<T>();
    state->onStart = [start, get] { *start = get(); };
    state->apply = [start, set, end, lerp](float t) { set(lerp(*start, end, t)); };
    return Tween(state);
}

}  // namespace

namespace Tweens {

Tween Float(EngineObject* target, std::function<float()> get, std::function<void(float)> set, float end,
            float seconds) {
    return ValueTween<float>(target, std::move(get), std::move(set), end, seconds, Math::Lerp);
}

Tween Vector(EngineObject* target, std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 end, float seconds) {
    return ValueTween<Vec3>(target, std::move(get), std::move(set), end, seconds, Vec3::Lerp);
}

Tween ColorTo(EngineObject* target, std::function<Color()> get, std::function<void(Color)> set, Color end,
              float seconds) {
    return ValueTween<Color>(target, std::move(get), std::move(set), end, seconds, Color::Lerp);
}

// A tween with nothing to apply, whose duration is the wait. The callback is its onComplete, so
// calling OnComplete on the returned handle replaces it, and Kill(true) runs it early. It has no
// target, so KillTweensOf does not reach it.
Tween DelayedCall(float seconds, std::function<void()> callback) {
    auto state = NewTween(nullptr, seconds);
    state->onComplete = std::move(callback);
    state->ease = Ease::Linear;
    return Tween(state);
}

namespace {
// Uses a channel instead of callbacks, so the state needs no captures. The object's present value
// is not read here but when the tween starts.
Tween ObjectTween(GameObject& object, TweenState::Channel channel, Vec3 end, float seconds,
                  RotateMode mode = RotateMode::Shortest) {
    auto state = NewTween(&object, seconds);
    state->channel = channel;
    state->object = &object;
    state->to = end;
    state->rotateMode = mode;
    return Tween(state);
}
}  // namespace

Tween Move(GameObject& object, Vec3 end, float seconds) {
    return ObjectTween(object, Channel::Position, end, seconds);
}

Tween LocalMove(GameObject& object, Vec3 end, float seconds) {
    return ObjectTween(object, Channel::LocalPosition, end, seconds);
}

Tween Rotate(GameObject& object, Vec3 endEuler, float seconds, RotateMode mode) {
    return ObjectTween(object, Channel::Euler, endEuler, seconds, mode);
}

Tween LocalRotate(GameObject& object, Vec3 endEuler, float seconds, RotateMode mode) {
    return ObjectTween(object, Channel::LocalEuler, endEuler, seconds, mode);
}

Tween Scale(GameObject& object, Vec3 end, float seconds) {
    return ObjectTween(object, Channel::LocalScale, end, seconds);
}

// `end` is the scale to reach, not a factor: from scale 2 with an end of 3, half the eased
// progress gives 2.5 on each axis.
Tween Scale(GameObject& object, float end, float seconds) {
    return Scale(object, Vec3{end, end, end}, seconds);
}

}  // namespace Tweens
