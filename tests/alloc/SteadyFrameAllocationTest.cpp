// A steady stage frame allocates nothing. This executable replaces the global operator new, so that
// every allocation made while the counter is on is counted: real stages from the content folder, played
// through the frame loop at a fixed 0.02 s frame (exactly one physics step per frame), the finger
// dragging the hand to and fro on the stage's hint line, so the rope's moving segment is reshaped, the
// line of sight is tested and contacts are reported in every frame.

#include "game/GameComponents.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/SceneLoader.h"
#include "platform/Settings.h"
#include "platform/input/Input.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/LineRenderer.h"
#include "rope/LineRenderingManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <string>
#include <vector>

namespace {
std::atomic<bool> g_counting{false};
std::atomic<long> g_allocations{0};

// A breakpoint here (gdb: break CountAllocation) shows who allocates during a counted frame.
[[gnu::noinline]] void CountAllocation() {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
}
}  // namespace

// GCC inlines these into the library's own new/delete pairs and then sees malloc's memory go to free
// through a "delete": exactly what a replaced operator new does, so the warning does not apply here.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t bytes) {
    if (g_counting.load(std::memory_order_relaxed)) CountAllocation();
    if (void* memory = std::malloc(bytes ? bytes : 1)) return memory;
    throw std::bad_alloc();
}

void operator delete(void* memory) noexcept {
    std::free(memory);
}

void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}
#pragma GCC diagnostic pop

namespace {

constexpr float kFrame = Engine::FixedStepSeconds;

// Counts the allocations made while it lives.
class AllocationCounter {
public:
    AllocationCounter() {
        g_allocations = 0;
        g_counting = true;
    }
    ~AllocationCounter() { g_counting = false; }
    long Count() const { return g_allocations.load(); }
};

class SteadyFrameAllocationTest : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override {
        engine.AddFoundationSystem(Settings::Load(PINROPE_CONTENT_DIR));
        RegisterGameComponents();
        engine.AddSystem(std::make_unique<Input>(false));
        engine.AddSystem(std::make_unique<PhysicsWorld>());
        GameObject* stageTemplate =
            SceneLoader::LoadTemplate(engine, std::string(PINROPE_CONTENT_DIR) + "/stages/" + GetParam() + ".json");
        GameObject* played = engine.Instantiate(*stageTemplate);
        manager = played->GetComponent<LineRenderingManager>();
        ASSERT_NE(manager, nullptr);
        manager->Initialize(nullptr, nullptr, nullptr);
        engine.Frame(kFrame);
        GameObject* hint = played->Find("InGame/Hint/HintLine");
        ASSERT_NE(hint, nullptr);
        const std::vector<Vec3>& line = hint->GetComponent<LineRenderer>()->Positions();
        ASSERT_GE(line.size(), 2u);
        Vec3 start = line.front(), end = line[1];
        finger = start.xy();
        manager->StartMove(finger.x, finger.y);
        // A third of the way along the hint's first leg, as a finger moves.
        for (int i = 1; i <= 30; ++i) {
            float t = float(i) / 90.f;
            finger = Vec2::Lerp(start.xy(), end.xy(), t);
            manager->Move(finger.x, finger.y);
            engine.Frame(kFrame);
        }
    }

    // A drag report of 2 mm one way or the other, then a frame.
    void DragFrame(int frame) {
        Vec2 step{frame % 2 == 0 ? 0.002f : -0.002f, 0.001f};
        finger += step;
        manager->Move(finger.x, finger.y);
        engine.Frame(kFrame);
    }

    Engine engine;
    LineRenderingManager* manager = nullptr;
    Vec2 finger;
};

TEST_P(SteadyFrameAllocationTest, DraggingFramesAllocateNothing) {
    // Lets every list the frames use reach its size, then counts.
    for (int i = 0; i < 60; ++i) DragFrame(i);
    ASSERT_TRUE(manager->IsHandOn());
    int bendsBefore = manager->PointCount();
    long allocations = 0;
    {
        AllocationCounter counter;
        for (int i = 0; i < 300; ++i) DragFrame(i);
        allocations = counter.Count();
    }
    EXPECT_EQ(allocations, 0) << "over 300 frames of stage " << GetParam();
    // Still the same steady drag: nothing caught or released while counting.
    EXPECT_EQ(manager->PointCount(), bendsBefore);
}

// Every shipped stage: plain drags, contacts in every step, blinking hazards whose colliders leave and
// rejoin the world, and gimmicks that start a tween and await it on every cycle.
std::vector<std::string> ShippedStages() {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(std::string(PINROPE_CONTENT_DIR) + "/stages"))
        if (entry.path().extension() == ".json") names.push_back(entry.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

INSTANTIATE_TEST_SUITE_P(Stages, SteadyFrameAllocationTest, ::testing::ValuesIn(ShippedStages()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return "Stage" + info.param; });

}  // namespace
