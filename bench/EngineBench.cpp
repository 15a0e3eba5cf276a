// The engine core's own cost per frame: 1,000 components with an update callback and 1,000 running
// tweens, next to a plain loop doing the same work (1,000 virtual calls and 1,000 eased values), so the
// difference is the frame loop's bookkeeping.

#include "platform/Component.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Tween.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

constexpr int kCount = 1000;
constexpr float kFrame = 1.f / 60.f;

class Spinner : public Component {
public:
    void Update() override { _turns += 0.001f; }
    float Turns() const { return _turns; }

private:
    float _turns = 0;
};

void BM_EngineFrame1000UpdatesAnd1000Tweens(benchmark::State& state) {
    Engine engine;
    for (int i = 0; i < kCount; ++i) {
        GameObject* object = engine.CreateObject("Spinner" + std::to_string(i));
        object->AddComponent<Spinner>();
        // Endless yoyo, so every tween is still running however many frames the bench plays.
        Tweens::Move(*object, {float(i % 7), 3, 0}, 2.f).SetLoops(-1, LoopType::Yoyo);
    }
    engine.Frame(kFrame);
    for (auto _ : state) engine.Frame(kFrame);
    state.counters["updates"] = kCount;
    state.counters["tweens"] = kCount;
}
BENCHMARK(BM_EngineFrame1000UpdatesAnd1000Tweens);

// The baseline: the same callbacks and interpolations with no engine around them.
struct PlainUpdatable {
    virtual ~PlainUpdatable() = default;
    virtual void Update() = 0;
};
struct PlainSpinner : PlainUpdatable {
    float turns = 0;
    void Update() override { turns += 0.001f; }
};
struct PlainMove {
    float x0, y0, x1, y1, elapsed = 0, seconds = 2;
    float x = 0, y = 0;
};

void BM_BareLoop1000VirtualUpdatesAnd1000Lerps(benchmark::State& state) {
    std::vector<std::unique_ptr<PlainUpdatable>> updatables;
    std::vector<PlainMove> moves;
    for (int i = 0; i < kCount; ++i) {
        updatables.push_back(std::make_unique<PlainSpinner>());
        moves.push_back({0, 0, float(i % 7), 3});
    }
    for (auto _ : state) {
        for (auto& updatable : updatables) updatable->Update();
        for (PlainMove& move : moves) {
            move.elapsed += kFrame;
            float t = move.elapsed / move.seconds;
            t -= float(int(t));
            move.x = move.x0 + (move.x1 - move.x0) * t;
            move.y = move.y0 + (move.y1 - move.y0) * t;
        }
        benchmark::DoNotOptimize(moves.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_BareLoop1000VirtualUpdatesAnd1000Lerps);

void BM_EngineEmptyFrame(benchmark::State& state) {
    Engine engine;
    engine.Frame(kFrame);
    for (auto _ : state) engine.Frame(kFrame);
}
BENCHMARK(BM_EngineEmptyFrame);

}  // namespace
