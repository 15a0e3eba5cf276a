#pragma once
// A headless engine for room-scene tests: a real save.db (SaveDbTest), the room's component types, and the
// input, widget and physics systems the room's touch pick and picker run on.

#include "game/GameComponents.h"
#include "platform/Engine.h"
#include "platform/input/Input.h"
#include "platform/physics/PhysicsComponents.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/RenderComponents.h"
#include "platform/ui/UiComponents.h"
#include "platform/ui/UiSystem.h"
#include "room/RoomComponents.h"
#include "support/SaveDbTest.h"

#include <memory>

class RoomEngineTest : public SaveDbTest {
protected:
    static constexpr float kFrameSeconds = 1.f / 60.f;

    void SetUp() override {
        SaveDbTest::SetUp();
        RegisterRenderComponents();
        RegisterUiComponents();
        RegisterPhysicsComponents();
        RegisterRoomComponents();
        RegisterGameFlowComponents();  // the room scene's scene-state holder and its setting
        input = &engine.AddSystem(std::make_unique<Input>(false));
        engine.AddSystem(std::make_unique<UiSystem>());
        engine.AddSystem(std::make_unique<PhysicsWorld>());
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) engine.Frame(kFrameSeconds);
    }

    Input* input = nullptr;
};
