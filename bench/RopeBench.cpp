// The rope's cost per frame: a stage frame with the hand dragging and the rope wrapped around three pins,
// next to a bare Box2D step of the same bodies, and a rope with 200 bend points.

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

#include <fstream>
#include <string>

namespace {

constexpr float kFrame = 1.f / 60.f;

struct RopeStage {
    Engine engine;
    PhysicsWorld* world = nullptr;
    GameObject* stage = nullptr;
    LineRenderingManager* manager = nullptr;
    Vec2 finger{10, 10};

    RopeStage() {
        RegisterPhysicsComponents();
        RegisterRenderComponents();
        RegisterRopeComponents();
        engine.AddSystem(std::make_unique<Input>(false));
        // The shipped settings name the layers and hold the stage's collision matrix.
        Settings::Load(PINROPE_CONTENT_DIR);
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
    // One drag report of a millimetre back and forth, then a frame.
    void DragFrame() {
        finger.x += finger.x > 10 ? -0.001f : 0.001f;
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
    for (auto _ : state) world.Step(Engine::FixedStepSeconds, 8, 3);
    state.counters["bodies"] = world.GetBodyCount();
}
BENCHMARK(BM_BareBox2DStepOfTheSameBodies);

void BM_RopeWith200BendPoints(benchmark::State& state) {
    RopeStage rope;
    std::vector<GameObject*> points;
    for (int i = 0; i < 200; ++i) {
        GameObject* point = rope.engine.CreateObject("Bend" + std::to_string(i));
        float t = static_cast<float>(i) / 200.f;
        point->SetPosition({-3 + 6 * t, 5 * std::sin(t * 20.f), 0});
        points.push_back(point);
    }
    int index = 1000;
    for (GameObject* point : points) rope.manager->AddPoint(point, index++, point->Name(), point, {});
    for (int i = 0; i < 3; ++i) rope.DragFrame();
    for (auto _ : state) rope.DragFrame();
    state.counters["segment colliders"] = rope.stage->Find("Rope")->GetComponent<LineCollision>()->ColliderCount();
}
BENCHMARK(BM_RopeWith200BendPoints);

}  // namespace
