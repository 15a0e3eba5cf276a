// The rope lets go of a pin when it straightens through it: wraps, retraces and overshoots on one and two
// pins in both turning directions, dragged through the frame loop with real Box2D. The screen frame is off,
// so the hand's sight line is free everywhere: a pin the rope still turns round must hold it anyway. The
// fold-back rule is off too (an S round these two pins folds the rope below 60 degrees at the first one),
// so the turn alone decides.

#include "platform/Settings.h"
#include "platform/render/LineRenderer.h"
#include "support/RopeFixture.h"

#include <ostream>

namespace {

struct TurnCase {
    const char* name;
    bool twoPins;
    Vec2 start;
    std::vector<Vec2> path;      // finger waypoints after the start; the finger starts on the hand
    std::vector<int> bends;      // hookable numbers of the bends left, anchor excluded
    std::vector<int> wrapSides;  // their wrap sides: +1 counter-clockwise, -1 clockwise
};

std::ostream& operator<<(std::ostream& out, const TurnCase& c) {
    return out << c.name;
}

// One pin (PinA at (1, 0), the anchor at (0, -4)). Clockwise: up the left of the pin, over it, down the
// right. Counter-clockwise: the mirror way round. Partial: back part of the way, still round the pin.
// Full: back to the start. Overshoot: past the start, on across the rope's straight line.
const std::vector<Vec2> Clockwise = {{0, 2}, {2.5f, 2}, {2.5f, 1}};
const std::vector<Vec2> CounterClockwise = {{2.5f, 2}, {0, 2}, {0, 1}};
// Two pins in an S: clockwise round PinB at (-2, 2), then counter-clockwise round PinA from below.
const std::vector<Vec2> Both = {{-3, -2}, {-3, 3.5f}, {-1, 3.5f}, {-0.5f, -1}, {3, -1}, {3, 1}};

std::vector<Vec2> Then(std::vector<Vec2> path, const std::vector<Vec2>& more) {
    path.insert(path.end(), more.begin(), more.end());
    return path;
}

const TurnCase Cases[] = {
    {"OnePinClockwiseWraps", false, {0, -2}, Clockwise, {1}, {-1}},
    {"OnePinClockwisePartialRetrace", false, {0, -2}, Then(Clockwise, {{2.5f, 2}, {1.8f, 2}}), {1}, {-1}},
    {"OnePinClockwiseFullRetrace", false, {0, -2}, Then(Clockwise, {{2.5f, 2}, {0, 2}, {0, -2}}), {}, {}},
    {"OnePinClockwiseOvershoot", false, {0, -2}, Then(Clockwise, {{2.5f, 2}, {0, 2}, {-2, 2}, {-2, -2}}), {}, {}},
    {"OnePinCounterClockwiseWraps", false, {2.5f, -2}, CounterClockwise, {1}, {1}},
    {"OnePinCounterClockwisePartialRetrace",
     false,
     {2.5f, -2},
     Then(CounterClockwise, {{0, 2}, {0.8f, 2.3f}}),
     {1},
     {1}},
    {"OnePinCounterClockwiseFullRetrace",
     false,
     {2.5f, -2},
     Then(CounterClockwise, {{0, 2}, {2.5f, 2}, {2.5f, -2}}),
     {},
     {}},
    {"OnePinCounterClockwiseOvershoot",
     false,
     {2.5f, -2},
     Then(CounterClockwise, {{0, 2}, {2.5f, 2}, {3, 1}, {3, -2}}),
     {},
     {}},
    {"TwoPinsWrap", true, {0, -2}, Both, {2, 1}, {-1, 1}},
    {"TwoPinsPartialRetraceLetsGoOfTheLastOnly", true, {0, -2}, Then(Both, {{3, -1}, {-0.5f, -1}}), {2}, {-1}},
    {"TwoPinsFullRetrace",
     true,
     {0, -2},
     Then(Both, {{3, -1}, {-0.5f, -1}, {-1, 3.5f}, {-3, 3.5f}, {-3, -2}, {0, -2}}),
     {},
     {}},
    {"TwoPinsOvershoot",
     true,
     {0, -2},
     Then(Both, {{3, -1}, {-0.5f, -1}, {-1, 3.5f}, {-3.3f, 3.5f}, {-3.3f, 0}}),
     {},
     {}},
};

class RopeTurnTest : public RopeFixture, public ::testing::WithParamInterface<TurnCase> {
public:
    void SetUp() override {
        LoadStage("wrap");
        for (const char* name : {"Board", "Wall", "Frame"}) Get(name)->SetActive(false);
        Get("PinB")->SetActive(GetParam().twoPins);
        manager->RopeBreakAngle = 0;
    }
    std::vector<int> Bends() const {
        std::vector<int> indices = manager->HookableIndexList();
        return {indices.begin() + 1, indices.end()};
    }
    std::vector<int> WrapSides() const {
        std::vector<int> sides;
        for (int i = 1; i < manager->PointCount(); ++i) sides.push_back(manager->WrapSide(i));
        return sides;
    }
};

TEST_P(RopeTurnTest, TheRopeHoldsWhileItTurnsRoundAPinAndLetsGoWhenItStraightensThrough) {
    const TurnCase& c = GetParam();
    PlaceHand(c.start);
    ASSERT_EQ(manager->PointCount(), 1);
    Vec2 finger = hand->Position().xy();
    manager->StartMove(finger.x, finger.y);
    for (Vec2 waypoint : c.path) {
        Drag(finger, waypoint);
        finger = waypoint;
    }
    EXPECT_EQ(Bends(), c.bends);
    EXPECT_EQ(WrapSides(), c.wrapSides);
    // Resting finger, moving hand: the sight line to the anchor is free, yet a pin the rope turns round holds.
    for (int i = 0; i < 15; ++i) MoveAndFrame(finger + Vec2{i % 2 ? 0.001f : 0.f, 0});
    EXPECT_EQ(Bends(), c.bends);
    // The drawn rope: anchor, the bends left, hand; fully retraced it runs straight from anchor to hand.
    Frames(1);
    auto* renderer = Get("Rope")->GetComponent<LineRenderer>();
    ASSERT_EQ(renderer->PositionCount(), static_cast<int>(c.bends.size()) + 2);
    EXPECT_EQ(renderer->GetPosition(0).xy(), (Vec2{0, -4}));
}

INSTANTIATE_TEST_SUITE_P(Drags, RopeTurnTest, ::testing::ValuesIn(Cases),
                         [](const auto& info) { return std::string(info.param.name); });

class RopeCatchTest : public RopeFixture {};

TEST_F(RopeCatchTest, APinMovingAcrossTheRestingRopeBendsItInTheSameFrame) {
    LoadStage("wrap");
    for (const char* name : {"PinB", "Board", "Wall"}) Get(name)->SetActive(false);
    PlaceHand({0, -1});
    auto* renderer = Get("Rope")->GetComponent<LineRenderer>();
    ASSERT_EQ(renderer->PositionCount(), 2);
    GameObject* pin = Get("PinA");
    int caughtFrame = -1;
    for (int frame = 0; frame < 40 && caughtFrame < 0; ++frame) {
        pin->SetPosition({1 - 0.05f * static_cast<float>(frame), -2.5f, 0});
        Frames(1);
        if (manager->PointCount() == 2) caughtFrame = frame;
    }
    ASSERT_GE(caughtFrame, 0) << "the pin never caught the rope";
    // Published with the catch and adopted in that frame's update, without any drag report.
    EXPECT_EQ(renderer->PositionCount(), 3);
    EXPECT_EQ(renderer->GetPosition(1).xy(), pin->Position().xy());
    // The pin carries on across and drags the rope with it: the rope keeps turning round it.
    for (int frame = 0; frame < 10; ++frame) {
        pin->SetPosition(pin->Position() - Vec3{0.05f, 0, 0});
        Frames(1);
    }
    EXPECT_EQ(manager->PointCount(), 2);
    EXPECT_EQ(manager->WrapSide(1), -1);
    EXPECT_EQ(renderer->GetPosition(1).xy(), pin->Position().xy());
}

TEST_F(RopeCatchTest, TheRopeKeepsTheLookItsStageSetsAndTakesTheRestFromTheSettings) {
    Settings& settings = *engine.GetSystem<Settings>();
    nlohmann::json changed = settings.Root();
    changed["rope"] = {{"width", 0.11}, {"cornerVertices", 9}, {"outlineWidth", 0.02}};
    settings.Replace(changed);
    LoadStage("wrap", [](nlohmann::json& stage) {
        for (auto& child : stage["children"])
            if (child["name"] == "Rope") child["components"][0]["_capVertices"] = 3;
    });
    auto* renderer = Get("Rope")->GetComponent<LineRenderer>();
    EXPECT_FLOAT_EQ(renderer->StartWidth(), 0.08f);  // authored
    EXPECT_EQ(renderer->CapVertices(), 3);           // authored
    EXPECT_EQ(renderer->CornerVertices(), 9);        // from the settings
    EXPECT_FLOAT_EQ(renderer->OutlineWidth(), 0.02f);
    line->SetRopeColor(Color{1, 0.6f, 0.2f, 1});  // the outline is a darker shade of the rope's colour
    Color outline = renderer->OutlineColor();
    EXPECT_LT(outline.r, 1.f);
    EXPECT_NEAR(outline.g / outline.r, 0.6f, 1e-4f);
    EXPECT_EQ(outline.a, 1.f);
}

}  // namespace
