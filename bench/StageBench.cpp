// A real stage from the content folder: loading it (template build plus the clone the game plays), and
// one frame of it with the hand dragging along its hint line, beside a bare Box2D step of the same bodies
// (the same b2World, with no contact listener attached). A frame is one fixed step long, so every frame
// runs exactly one physics step.

#include "game/GameComponents.h"
#include "platform/Engine.h"
#include "platform/Files.h"
#include "platform/GameObject.h"
#include "platform/SceneLoader.h"
#include "platform/Settings.h"
#include "platform/input/Input.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/LineRenderer.h"
#include "rope/LineRenderingManager.h"

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>

namespace {

constexpr float kFrame = Engine::FixedStepSeconds;

std::string StageFolder() {
    return std::string(PINROPE_CONTENT_DIR) + "/stages";
}

// The stage file with the most content: loading it is the slowest stage load the game does.
std::string LargestStageFile() {
    std::string largest;
    std::uintmax_t largestBytes = 0;
    for (const auto& entry : std::filesystem::directory_iterator(StageFolder())) {
        if (entry.path().extension() != ".json" || entry.file_size() <= largestBytes) continue;
        largestBytes = entry.file_size();
        largest = entry.path().string();
    }
    return largest;
}

// An engine with the systems a stage touches, settings loaded as the app loads them.
struct StageEngine {
    Engine engine;
    PhysicsWorld* world = nullptr;

    StageEngine() {
        engine.AddFoundationSystem(Settings::Load(PINROPE_CONTENT_DIR));
        RegisterGameComponents();
        engine.AddSystem(std::make_unique<Input>(false));
        world = &engine.AddSystem(std::make_unique<PhysicsWorld>());
    }
};

void BM_StageLoadTemplateAndInstantiate(benchmark::State& state) {
    StageEngine stage;
    const std::string path = LargestStageFile();
    for (auto _ : state) {
        GameObject* stageTemplate = SceneLoader::LoadTemplate(stage.engine, path);
        GameObject* played = stage.engine.Instantiate(*stageTemplate);
        benchmark::DoNotOptimize(played);
        state.PauseTiming();
        stage.engine.DestroyImmediate(played);
        stage.engine.DestroyImmediate(stageTemplate);
        state.ResumeTiming();
    }
    state.SetLabel(std::filesystem::path(path).filename().string());
}
BENCHMARK(BM_StageLoadTemplateAndInstantiate)->Unit(benchmark::kMicrosecond);

// The baseline: reading and parsing the same file, with no objects built.
void BM_StageFileReadAndJsonParse(benchmark::State& state) {
    const std::string path = LargestStageFile();
    for (auto _ : state) {
        nlohmann::json document = nlohmann::json::parse(Files::ReadText(path).value_or("null"));
        benchmark::DoNotOptimize(document);
    }
    state.SetLabel(std::filesystem::path(path).filename().string());
}
BENCHMARK(BM_StageFileReadAndJsonParse)->Unit(benchmark::kMicrosecond);

// Stage 1 played, the finger held on its hint line and wobbling a millimetre, so the hand keeps
// dragging the rope without ever being lifted in the goal.
struct DraggedStage : StageEngine {
    GameObject* played = nullptr;
    LineRenderingManager* manager = nullptr;
    Vec2 finger;
    float home = 0;

    DraggedStage() {
        GameObject* stageTemplate = SceneLoader::LoadTemplate(engine, StageFolder() + "/01.json");
        played = engine.Instantiate(*stageTemplate);
        manager = played->GetComponent<LineRenderingManager>();
        manager->Initialize(nullptr, nullptr, nullptr);
        engine.Frame(kFrame);
        GameObject* hint = played->Find("InGame/Hint/HintLine");
        auto* line = hint->GetComponent<LineRenderer>();
        Vec3 start = line->Positions().front(), end = line->Positions().back();
        finger = {start.x, start.y};
        manager->StartMove(finger.x, finger.y);
        // Halfway up the hint line, in steps a finger would make.
        for (int i = 1; i <= 30; ++i) {
            float t = 0.5f * float(i) / 30.f;
            finger = {start.x + (end.x - start.x) * t, start.y + (end.y - start.y) * t};
            manager->Move(finger.x, finger.y);
            engine.Frame(kFrame);
        }
        home = finger.x;
    }
    void DragFrame() {
        // To and fro about where the drag stopped (not drifting off across the stage).
        finger.x += finger.x > home ? -0.001f : 0.001f;
        manager->Move(finger.x, finger.y);
        engine.Frame(kFrame);
    }
};

void BM_RealStageFrameDraggingAlongTheHint(benchmark::State& state) {
    DraggedStage stage;
    for (auto _ : state) stage.DragFrame();
    state.counters["bodies"] = stage.world->Box2D().GetBodyCount();
}
BENCHMARK(BM_RealStageFrameDraggingAlongTheHint);

void BM_BareBox2DStepOfTheRealStage(benchmark::State& state) {
    DraggedStage stage;
    b2World& world = stage.world->Box2D();
    world.SetContactListener(nullptr);
    for (auto _ : state) world.Step(Engine::FixedStepSeconds, 8, 3);
    state.counters["bodies"] = world.GetBodyCount();
}
BENCHMARK(BM_BareBox2DStepOfTheRealStage);

}  // namespace
