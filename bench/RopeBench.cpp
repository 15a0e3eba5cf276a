// The rope's cost per frame, each beside a bare Box2D step of the same bodies (the same b2World with no
// contact listener attached): a stage frame with the hand dragging and the rope wrapped around three
// pins, and a series of ropes with 25 to 800 bend points (one dynamic segment body each), so that the
// cost per bend shows whether a frame grows linearly with the rope. BM_StageFrameWithRopeBends/37 is the
// stage frame with 50 bodies. A frame is one fixed step long: every frame runs exactly one physics step.

#include "platform/ComponentRegistry.h"
#include "platform/Engine.h"
#include "platform/SceneLoader.h"
#include "platform/Settings.h"
#include "platform/input/Input.h"
#include "platform/physics/PhysicsComponents.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/RenderComponents.h"
#include "rope/HookableCollision.h"
#include "rope/LineCollision.h"
#include "rope/LineRenderingManager.h"
#include "rope/RopeComponents.h"

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <fstream>
#include <string>

namespace {

constexpr float kFrame = Engine::FixedStepSeconds;

struct RopeStage {
    Engine engine;
    PhysicsWorld* world = nullptr;
    GameObject* stage = nullptr;
    LineRenderingManager* manager = nullptr;
    Vec2 finger{10, 10};
    float home = 10;

    RopeStage() {
        RegisterPhysicsComponents();
        RegisterRenderComponents();
        RegisterRopeComponents();
        // The shipped settings name the layers and hold the stage's collision matrix.
        engine.AddFoundationSystem(Settings::Load(PINROPE_CONTENT_DIR));
        engine.AddSystem(std::make_unique<Input>(false));
        world = &engine.AddSystem(std::make_unique<PhysicsWorld>(Vec2{0, -9.81f}));
        std::string folder = std::string(__FILE__).substr(0, std::string(__FILE__).rfind('/'));
        std::ifstream file(folder + "/../tests/fixtures/rope/wrap.json");
        auto built = SceneLoader::BuildTemplate(nlohmann::json::parse(file), "wrap.json");
        engine.AddTree(built, engine.ActiveScene(), nullptr);
        stage = built.get();
        stage->Find("Wall")->SetActive(false);
        stage->Find("PinB")->SetActive(false);
        manager = stage->GetComponent<LineRenderingManager>();
        manager->Initialize(nullptr, nullptr, nullptr);
        manager->RopeBreakAngle = 0;  // the bench keeps its wraps: no unwrapping by angle
        engine.Frame(kFrame);
        manager->StartMove(finger.x, finger.y);
        // The hand to (3, -1), where the rope's last segment runs clear of the other hookables.
        finger += Vec2{3, 1};
        home = finger.x;
        manager->Move(finger.x, finger.y);
        engine.Frame(kFrame);
    }

    // Wraps the rope around `objects`; each names all the others as related, so the sight test holds.
    void Wrap(const std::vector<GameObject*>& objects) {
        std::vector<Ref<GameObject>> related(objects.begin(), objects.end());
        // One at a time, as a drag catches them: each new segment collider only meets the newest bends.
        for (GameObject* object : objects) {
            manager->AddPoint(object, object->GetComponent<HookableCollision>()->HookableIndex(), object->Name(),
                              object, related);
            for (int i = 0; i < 3; ++i) DragFrame();
        }
    }
    // One drag report of a millimetre back and forth about where the setup left the finger, then a frame.
    void DragFrame() {
        finger.x += finger.x > home ? -0.001f : 0.001f;
        manager->Move(finger.x, finger.y);
        engine.Frame(kFrame);
    }
};

void BM_StageFrameDraggingWrappedAroundThreePins(benchmark::State& state) {
    RopeStage rope;
    rope.Wrap({rope.stage->Find("PinA"), rope.stage->Find("Board/BoardLeft"), rope.stage->Find("Board/BoardRight")});
    for (int i = 0; i < 5; ++i) rope.DragFrame();
    for (auto _ : state) rope.DragFrame();
    state.counters["bend points"] = rope.manager->PointCount();
}
BENCHMARK(BM_StageFrameDraggingWrappedAroundThreePins);

void BM_BareBox2DStepOfTheSameBodies(benchmark::State& state) {
    RopeStage rope;
    rope.Wrap({rope.stage->Find("PinA"), rope.stage->Find("Board/BoardLeft"), rope.stage->Find("Board/BoardRight")});
    for (int i = 0; i < 5; ++i) rope.DragFrame();
    b2World& world = rope.world->Box2D();
    world.SetContactListener(nullptr);
    for (auto _ : state) world.Step(Engine::FixedStepSeconds, 8, 3);
    state.counters["bodies"] = world.GetBodyCount();
}
BENCHMARK(BM_BareBox2DStepOfTheSameBodies);

// A rope bent at `bends` points along a wave across the stage, each a bend point object of its own.
void BendRope(RopeStage& rope, int bends) {
    for (int i = 0; i < bends; ++i) {
        GameObject* point = rope.engine.CreateObject("Bend" + std::to_string(i));
        float t = static_cast<float>(i) / static_cast<float>(bends);
        point->SetPosition({-3 + 6 * t, 5 * std::sin(t * 20.f), 0});
        rope.manager->AddPoint(point, 1000 + i, point->Name(), point, {});
    }
    for (int i = 0; i < 3; ++i) rope.DragFrame();
}

void RopeCounters(benchmark::State& state, RopeStage& rope) {
    state.counters["bends"] = rope.manager->PointCount() - 1;
    state.counters["bodies"] = rope.world->Box2D().GetBodyCount();
    // Time per bend: flat along the series when a frame grows linearly with the rope.
    state.counters["s per bend"] = benchmark::Counter(
        rope.manager->PointCount() - 1, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_StageFrameWithRopeBends(benchmark::State& state) {
    RopeStage rope;
    BendRope(rope, static_cast<int>(state.range(0)));
    for (auto _ : state) rope.DragFrame();
    RopeCounters(state, rope);
}
BENCHMARK(BM_StageFrameWithRopeBends)->Arg(25)->Arg(37)->Arg(50)->Arg(100)->Arg(200)->Arg(400)->Arg(800);

void BM_BareBox2DStepOfTheRopeBends(benchmark::State& state) {
    RopeStage rope;
    BendRope(rope, static_cast<int>(state.range(0)));
    b2World& world = rope.world->Box2D();
    world.SetContactListener(nullptr);
    for (auto _ : state) world.Step(Engine::FixedStepSeconds, 8, 3);
    RopeCounters(state, rope);
}
BENCHMARK(BM_BareBox2DStepOfTheRopeBends)->Arg(25)->Arg(37)->Arg(50)->Arg(100)->Arg(200)->Arg(400)->Arg(800);

}  // namespace
