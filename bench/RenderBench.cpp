// One 720x1280 frame on the software renderer: 50 sprites, a rope of 20 points and 10 text labels,
// as a busy stage looks. The caches are warm after the first frame, as they are in play.

#include "platform/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextMesh.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>

namespace {

const char* const kSprites[] = {"sprites/pin.svg", "sprites/hand.svg", "sprites/hazard_saw.svg", "sprites/coin.svg",
                                "sprites/obstacle_block.svg"};

void BuildStage(Engine& engine, LineRenderer*& rope) {
    GameObject* camera = engine.CreateObject("Main Camera");
    camera->SetTag("MainCamera");
    camera->SetPosition({0, 0, -10});
    camera->AddComponent<Camera>();
    for (int i = 0; i < 50; ++i) {
        GameObject* object = engine.CreateObject("Sprite");
        object->SetPosition({-3.f + static_cast<float>(i % 7), -5.f + static_cast<float>(i / 7) * 1.4f, 0});
        object->SetLocalEulerAngles({0, 0, static_cast<float>(i * 13)});
        object->AddComponent<SpriteRenderer>()->SetSprite(kSprites[i % 5]);
    }
    rope = engine.CreateObject("Rope")->AddComponent<LineRenderer>();
    rope->SetCornerVertices(50);
    rope->SetCapVertices(8);
    rope->SetStartWidth(0.08f);
    rope->SetEndWidth(0.08f);
    rope->SetPositionCount(20);
    for (int i = 0; i < 10; ++i) {
        GameObject* object = engine.CreateObject("Label");
        object->SetPosition({0, -5.f + static_cast<float>(i), 0});
        auto* text = object->AddComponent<TextMesh>();
        text->SetText("Label " + std::to_string(i));
        text->SetFontSize(0.4f);
    }
}

void BM_RenderStageFrame(benchmark::State& state) {
    Engine engine;
    RendererOptions options;
    options.headless = true;
    options.windowWidth = 720;
    options.windowHeight = 1280;
    options.contentFolder = PINROPE_CONTENT_DIR;
    Renderer& renderer = engine.AddSystem(std::make_unique<Renderer>(options));
    LineRenderer* rope = nullptr;
    BuildStage(engine, rope);
    renderer.Render();
    float phase = 0;
    for (auto _ : state) {
        // The rope moves every frame, as it does while the hand is dragged.
        phase += 0.05f;
        for (int i = 0; i < 20; ++i)
            rope->SetPosition(i,
                              {-3.f + 0.3f * static_cast<float>(i), 2.f * std::sin(phase + static_cast<float>(i)), 0});
        renderer.Render();
    }
}
BENCHMARK(BM_RenderStageFrame)->Unit(benchmark::kMillisecond);

}  // namespace
