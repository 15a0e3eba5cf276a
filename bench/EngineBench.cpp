// The engine core's own cost per frame: 1,000 components with an update callback and 1,000 running
// tweens, next to a plain loop doing the same work (1,000 virtual calls; 1,000 endless yoyo moves eased
// with the tweens' default ease and written to the objects' transforms), so the difference is the frame
// loop's bookkeeping.

#include "platform/Component.h"
#include "platform/Easing.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Tween.h"

#include <benchmark/benchmark.h>

#include <cmath>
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

// The baseline: the same callbacks and moves with no engine around them. A move does what a tween's step
// does: its loop and yoyo direction from the elapsed time, the default ease (OutQuad), the lerp, and the
// write of the world position to its object.
struct PlainUpdatable {
    virtual ~PlainUpdatable() = default;
    virtual void Update() = 0;
};
struct PlainSpinner : PlainUpdatable {
    float turns = 0;
    void Update() override { turns += 0.001f; }
};
struct PlainMove {
    GameObject* object;
    Vec3 from, to;
    float elapsed = 0, seconds = 2;
};

void BM_BareLoop1000VirtualUpdatesAnd1000EasedMoves(benchmark::State& state) {
    std::vector<std::unique_ptr<PlainUpdatable>> updatables;
    std::vector<std::shared_ptr<GameObject>> objects;
    std::vector<PlainMove> moves;
    for (int i = 0; i < kCount; ++i) {
        updatables.push_back(std::make_unique<PlainSpinner>());
        objects.push_back(std::make_shared<GameObject>("Spinner" + std::to_string(i)));
        moves.push_back({objects.back().get(), {}, {float(i % 7), 3, 0}});
    }
    for (auto _ : state) {
        for (auto& updatable : updatables) updatable->Update();
        for (PlainMove& move : moves) {
            move.elapsed += kFrame;
            int loop = static_cast<int>(std::floor(move.elapsed / move.seconds));
            float progress = (move.elapsed - float(loop) * move.seconds) / move.seconds;
            if (loop % 2 == 1) progress = 1 - progress;
            move.object->SetPosition(Vec3::Lerp(move.from, move.to, Evaluate(Ease::OutQuad, progress)));
        }
        benchmark::ClobberMemory();
    }
    state.counters["updates"] = kCount;
    state.counters["moves"] = kCount;
}
BENCHMARK(BM_BareLoop1000VirtualUpdatesAnd1000EasedMoves);

void BM_EngineEmptyFrame(benchmark::State& state) {
    Engine engine;
    engine.Frame(kFrame);
    for (auto _ : state) engine.Frame(kFrame);
}
BENCHMARK(BM_EngineEmptyFrame);

}  // namespace
