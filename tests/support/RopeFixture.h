#pragma once
// A headless engine with real Box2D and one rope fixture stage from tests/fixtures/rope/, driven frame by
// frame at 1/60 s under the shipped settings (layer names, collision matrix, rope look). The hand manager
// is initialised without a stage controller or settings record.

#include "platform/ComponentRegistry.h"
#include "platform/Engine.h"
#include "platform/Files.h"
#include "platform/SceneLoader.h"
#include "platform/Settings.h"
#include "platform/input/Input.h"
#include "platform/physics/PhysicsComponents.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/RenderComponents.h"
#include "platform/ui/UiComponents.h"
#include "platform/ui/UiSystem.h"
#include "rope/LineCollision.h"
#include "rope/LineController.h"
#include "rope/LineRenderingManager.h"
#include "rope/MoveVibrationManager.h"
#include "rope/RopeComponents.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <functional>
#include <string>

class RopeFixture : public ::testing::Test {
public:
    static constexpr float Frame = 1.f / 60.f;

    RopeFixture() {
        RegisterPhysicsComponents();
        RegisterRenderComponents();
        RegisterUiComponents();
        RegisterRopeComponents();
        // The shipped settings name the layers and hold the stage's collision matrix, which the world
        // reads when it joins the engine.
        engine.AddFoundationSystem(Settings::Load(PINROPE_CONTENT_DIR));
        input = &engine.AddSystem(std::make_unique<Input>(false));
        engine.AddSystem(std::make_unique<UiSystem>());
        world = &engine.AddSystem(std::make_unique<PhysicsWorld>(Vec2{0, -9.81f}));
        vibration = engine.CreateObject("Haptics")->AddComponent<MoveVibrationManager>();
    }

    // Loads tests/fixtures/rope/<name>.json, lets `patch` change the document, and runs one frame.
    void LoadStage(const std::string& name, const std::function<void(nlohmann::json&)>& patch = {}) {
        std::string path = std::string(PINROPE_SOURCE_DIR) + "/tests/fixtures/rope/" + name + ".json";
        std::ifstream file(path);
        nlohmann::json document = nlohmann::json::parse(file);
        if (patch) patch(document);
        auto built = SceneLoader::BuildTemplate(document, name + ".json");
        engine.AddTree(built, engine.ActiveScene(), nullptr);
        stage = built.get();
        manager = stage->GetComponent<LineRenderingManager>();
        line = stage->Find("Rope")->GetComponent<LineController>();
        collision = stage->Find("Rope")->GetComponent<LineCollision>();
        hand = stage->Find("Hand");
        body = hand->GetComponent<Rigidbody2D>();
        manager->Initialize(nullptr, vibration, nullptr);
        engine.Frame(Frame);
    }

    GameObject* Get(const std::string& path) const { return stage->Find(path); }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) engine.Frame(Frame);
    }
    // One drag report with the finger at (x, y), then a frame.
    void MoveAndFrame(Vec2 finger) {
        manager->Move(finger.x, finger.y);
        engine.Frame(Frame);
    }
    // Drags the finger from `from` to `to` in steps of at most `step`, one report per frame.
    void Drag(Vec2 from, Vec2 to, float step = 0.05f) {
        int steps = std::max(1, static_cast<int>(std::ceil(Vec2::Distance(from, to) / step)));
        for (int i = 1; i <= steps; ++i) MoveAndFrame(Vec2::Lerp(from, to, static_cast<float>(i) / steps));
    }
    // Puts the hand at `target` with one drag report (position model), starting a fresh touch.
    void PlaceHand(Vec2 target) {
        Vec2 finger{10, 10};
        manager->StartMove(finger.x, finger.y);
        MoveAndFrame(finger + (target - hand->Position().xy()));
    }
    // Appends a bend point as the hookable sensors do.
    void Hook(const std::string& path, int index, const std::string& parentPath,
              std::vector<Ref<GameObject>> related = {}) {
        GameObject* point = Get(path);
        manager->AddPoint(point, index, point->Name(), Get(parentPath), related);
    }

    Engine engine;
    Input* input = nullptr;
    PhysicsWorld* world = nullptr;
    MoveVibrationManager* vibration = nullptr;
    GameObject* stage = nullptr;
    LineRenderingManager* manager = nullptr;
    LineController* line = nullptr;
    LineCollision* collision = nullptr;
    GameObject* hand = nullptr;
    Rigidbody2D* body = nullptr;
};
