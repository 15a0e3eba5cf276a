// The rope's bend points through the frame loop with real Box2D: catching pins, the add rules, unwrapping
// by line of sight and by angle, related objects, the parents' white frame, and the segment colliders.

#include "gimmicks/GimmickComponents.h"
#include "platform/Time.h"
#include "platform/Tween.h"
#include "platform/Vibrator.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "rope/ParentObjectController.h"
#include "support/RopeFixture.h"

namespace {

class RopeWrapTest : public RopeFixture {
public:
    // Only the anchor, the hand, the rope, the frame and PinA take part unless a test turns more on.
    void SetUp() override {
        LoadStage("wrap");
        for (const char* name : {"PinB", "Board", "Wall"}) Get(name)->SetActive(false);
    }
    std::vector<int> Indices() const { return manager->HookableIndexList(); }
    // `count` drag reports that nudge the hand by 1 mm each, a frame apiece.
    void Wiggle(int count) {
        Vec2 finger{10, 10};
        manager->StartMove(finger.x, finger.y);
        for (int i = 1; i <= count; ++i) MoveAndFrame(finger + Vec2{0.001f * static_cast<float>(i % 2 ? 1 : 0), 0});
    }
    // The rope bent once round PinA, the stage ended and the goal's own steps done: where a pull-back starts.
    void WrapRoundPinAAndEndTheStage() {
        PlaceHand({1, 3});
        Hook("PinA", 1, "PinA");
        Wiggle(1);
        ASSERT_EQ(manager->PointCount(), 2);
        manager->SetStageEnd();
        Task<void> goal = line->StartGoalProcess(false, false);
        Frames(4);
        ASSERT_TRUE(goal.IsDone());
    }
};

TEST_F(RopeWrapTest, DraggingTheRopeAcrossAPinCatchesItOnceAndTheRopeBendsThere) {
    manager->StartMove(0, -2);  // the finger starts on the hand
    Drag({0, -2}, {0, 2});
    EXPECT_EQ(Indices(), (std::vector<int>{-1}));  // the rope passes a unit left of the pin
    Drag({0, 2}, {2.5f, 2});                       // swings it across the pin
    EXPECT_EQ(Indices(), (std::vector<int>{-1, 1}));
    Drag({2.5f, 2}, {2.5f, 1});  // still wrapped: the sight line runs on to the bottom wall
    ASSERT_EQ(Indices(), (std::vector<int>{-1, 1}));

    auto* renderer = Get("Rope")->GetComponent<LineRenderer>();
    ASSERT_EQ(renderer->PositionCount(), 3);
    EXPECT_EQ(renderer->GetPosition(0).xy(), (Vec2{0, -4}));
    EXPECT_EQ(renderer->GetPosition(1).xy(), (Vec2{1, 0}));
    EXPECT_NEAR(Vec2::Distance(renderer->GetPosition(2).xy(), hand->Position().xy()), 0, 1e-5);
    EXPECT_EQ(collision->ColliderCount(), 2);
}

TEST_F(RopeWrapTest, TheLastAndSecondToLastHookablesAreNotAddedAgain) {
    Get("PinB")->SetActive(true);
    Hook("PinA", 1, "PinA");
    Hook("PinA", 1, "PinA");  // last
    EXPECT_EQ(Indices(), (std::vector<int>{-1, 1}));
    Hook("PinB", 2, "PinB");
    Hook("PinA", 1, "PinA");  // second to last
    Hook("PinB", 2, "PinB");  // last
    EXPECT_EQ(Indices(), (std::vector<int>{-1, 1, 2}));
    manager->AddPoint(Get("PinA"), 7, "PinA", nullptr, {});  // no parent object: never a bend point
    EXPECT_EQ(manager->PointCount(), 3);
}

// The rope runs anchor -> PinB (-2, 2) -> PinA (1, 0) -> hand (2, 3); the hand sees PinB past nothing.
// Returns whether PinA is unwrapped after 9 free reports, one blocked one and 10 more free ones.
bool UnwrapsAfterFreeReports(RopeWrapTest& test, bool relatedToPrevious);

TEST_F(RopeWrapTest, AFreeSightLineUnwrapsAfterTenReportsInARow) {
    EXPECT_TRUE(UnwrapsAfterFreeReports(*this, false));
    EXPECT_FALSE(manager->IsCrossRelationalObjects("PinB"));
}

TEST_F(RopeWrapTest, ARelatedObjectNamedLikeThePreviousBendKeepsTheRopeHeld) {
    EXPECT_FALSE(UnwrapsAfterFreeReports(*this, true));
    EXPECT_TRUE(manager->IsCrossRelationalObjects("PinB"));
}

TEST_F(RopeWrapTest, APlacementObjectBeyondThePreviousBendStillBlocks) {
    for (bool wallBeyond : {true, false}) {
        Get("Frame/Bottom")->SetActive(wallBeyond);
        PlaceHand({2.5f, -0.5f});  // the ray toward the anchor misses PinA and runs on past the anchor
        Hook("PinA", 1, "PinA");
        Wiggle(15);
        EXPECT_EQ(manager->PointCount(), wallBeyond ? 2 : 1) << "wall beyond " << wallBeyond;
        if (manager->PointCount() == 2) {
            Get("Frame/Bottom")->SetActive(false);
            Wiggle(10);
        }
        ASSERT_EQ(manager->PointCount(), 1);
    }
}

TEST_F(RopeWrapTest, FoldingBackBelowTheBreakAngleUnwrapsOnThatReport) {
    struct Case {
        float ropeBreakAngle;
        bool unwrapped;
    };
    for (Case c : {Case{60, true}, Case{0, false}, Case{-5, false}}) {
        manager->RopeBreakAngle = c.ropeBreakAngle;
        PlaceHand({2.5f, 2});
        Hook("PinA", 1, "PinA");
        Wiggle(3);  // 157 degrees at the pin: held
        ASSERT_EQ(manager->PointCount(), 2);
        PlaceHand({0.6f, -1.5f});  // back along the rope: about 1 degree, sight line blocked by the floor
        EXPECT_EQ(manager->PointCount(), c.unwrapped ? 1 : 2) << "angle " << c.ropeBreakAngle;
        EXPECT_EQ(manager->WaitNumForRemovePoint(), 0);
        if (!c.unwrapped) {
            manager->RopeBreakAngle = 60;
            Wiggle(1);
        }
        ASSERT_EQ(manager->PointCount(), 1);
    }
}

TEST_F(RopeWrapTest, AParentKeepsItsWhiteFrameUntilBothOfItsHookablesAreUnwrapped) {
    Get("Board")->SetActive(true);
    Get("PinA")->SetActive(false);
    auto* sprite = Get("Board")->GetComponent<SpriteRenderer>();
    PlaceHand({2.6f, 2.3f});
    Hook("Board/BoardLeft", 3, "Board");
    Hook("Board/BoardRight", 4, "Board");
    EXPECT_EQ(sprite->Sprite(), "sprites/board_frame.svg");

    PlaceHand({2.2f, 2.4f});  // folds back at BoardRight; the board itself blocks the sight line
    ASSERT_EQ(manager->PointCount(), 2);
    EXPECT_EQ(sprite->Sprite(), "sprites/board_frame.svg");
    Frames(2);                // the rope's colliders settle on the new shape (they follow it one frame late)
    PlaceHand({1.5f, 1.5f});  // folds back at BoardLeft
    ASSERT_EQ(manager->PointCount(), 1);
    EXPECT_EQ(sprite->Sprite(), "sprites/board.svg");

    Hook("Board/BoardLeft", 3, "Board");
    manager->SetStageEnd();  // the clear restores the plain look but keeps the set
    EXPECT_EQ(sprite->Sprite(), "sprites/board.svg");
    EXPECT_EQ(Get("Board")->GetComponent<ParentObjectController>()->PinNoSet(), (std::set<int>{3}));
}

TEST_F(RopeWrapTest, ANewSegmentColliderTakesNoContactInItsFirstFrame) {
    // One report puts the hand where the straight rope from the anchor runs through PinA.
    manager->StartMove(5, 5);
    manager->Move(7, 11);
    engine.Frame(Frame);  // the rope line adopts the points and the collider is made, switched off
    ASSERT_EQ(collision->ColliderCount(), 1);
    EXPECT_FALSE(collision->ColliderAt(0)->Enabled());
    EXPECT_EQ(manager->PointCount(), 1);
    engine.Frame(Frame);  // its physics step still runs without it; it is switched on afterwards
    EXPECT_EQ(manager->PointCount(), 1);
    EXPECT_TRUE(collision->ColliderAt(0)->Enabled());
    Frames(2);
    EXPECT_EQ(manager->PointCount(), 2);
}

TEST_F(RopeWrapTest, SegmentCollidersFollowTheRopeAndGoOnePerFrameAtTheEnd) {
    PlaceHand({2.5f, 2});
    Hook("PinA", 1, "PinA");
    Wiggle(1);
    ASSERT_EQ(collision->ColliderCount(), 2);
    Frames(2);  // the new collider joins the world
    // The collider of segment 1 lies along PinA -> hand, 0.05 to either side.
    PolygonCollider2D* last = collision->ColliderAt(1);
    Vec2 middle = Vec2::Lerp({1, 0}, hand->Position().xy(), 0.5f);
    EXPECT_TRUE(last->OverlapPoint(middle));
    Vec2 normal = Vec2{-(hand->Position().y - 0), hand->Position().x - 1}.Normalized();
    EXPECT_TRUE(last->OverlapPoint(middle + normal * 0.045f));
    EXPECT_FALSE(last->OverlapPoint(middle + normal * 0.06f));

    PlaceHand({0.6f, -1.5f});  // unwraps: the surplus collider goes in the same frame
    EXPECT_EQ(collision->ColliderCount(), 1);

    Task<void> deleting = line->StartFailProcess();
    EXPECT_TRUE(collision->IsStopDrawLine());
    Frames(1);
    EXPECT_FALSE(deleting.IsDone());
    Frames(1);
    EXPECT_TRUE(deleting.IsDone());
    EXPECT_EQ(collision->ColliderAt(0), nullptr);
}

// The rope with the shadow every shipped stage gives it.
class RopeShadowTest : public RopeWrapTest {
public:
    void SetUp() override {
        LoadStage("wrap", [](nlohmann::json& stage) {
            for (auto& child : stage["children"]) {
                if (child["name"] != "Rope") continue;
                child["children"].push_back({{"name", "Shadow"}, {"components", {{{"type", "LineRenderer"}}}}});
                for (auto& component : child["components"])
                    if (component["type"] == "LineController") component["_shadow"] = "@Rope/Shadow#LineRenderer";
            }
        });
        for (const char* name : {"PinB", "Board", "Wall"}) Get(name)->SetActive(false);
    }
    // The rope line's points, its shadow's less the shadow's offset (nothing when they differ in count).
    std::vector<Vec2> Drawn(const char* path) const {
        std::vector<Vec2> points;
        for (Vec3 p : Get(path)->GetComponent<LineRenderer>()->Positions()) points.push_back(p.xy());
        return points;
    }
    std::vector<Vec2> ShadowLessOffset() const {
        std::vector<Vec2> points = Drawn("Rope/Shadow");
        for (Vec2& p : points) p -= Vec2{LineController::ShadowOffsetX, LineController::ShadowOffsetY};
        return points;
    }
};

// The rope and its colliders take again only what moved; a bend that moves with the hand at rest is one.
TEST_F(RopeShadowTest, ABendMovingUnderAStillHandTakesTheRopeItsShadowAndBothItsSegmentsAlong) {
    PlaceHand({2.5f, 2});
    Hook("PinA", 1, "PinA");
    Wiggle(1);
    Frames(2);  // the new collider joins the world
    ASSERT_EQ(collision->ColliderCount(), 2);
    const Vec2 anchor{0, -4}, handAt = hand->Position().xy();
    auto expectAlong = [](PolygonCollider2D* collider, Vec2 a, Vec2 b, const char* what) {
        EXPECT_TRUE(collider->OverlapPoint(Vec2::Lerp(a, b, 0.5f))) << what;
        EXPECT_TRUE(collider->OverlapPoint(Vec2::Lerp(a, b, 0.9f))) << what;
    };
    expectAlong(collision->ColliderAt(0), anchor, {1, 0}, "before");

    // The rope still turns right at the pin where it goes: it stays wrapped.
    Get("PinA")->SetPosition({0.6f, 0, 0});
    Frames(1);
    ASSERT_EQ(manager->PointCount(), 2);
    const std::vector<Vec2> expected{anchor, {0.6f, 0}, handAt};
    EXPECT_EQ(Drawn("Rope"), expected);
    ASSERT_EQ(ShadowLessOffset().size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(Vec2::Distance(ShadowLessOffset()[i], expected[i]), 0, 1e-6f);
    expectAlong(collision->ColliderAt(0), anchor, {0.6f, 0}, "anchor to the pin");
    EXPECT_FALSE(collision->ColliderAt(0)->OverlapPoint(Vec2::Lerp(anchor, {1, 0}, 0.5f)));
    expectAlong(collision->ColliderAt(1), {0.6f, 0}, handAt, "the pin to the hand");

    // Back to rest, then only the hand moves: the segment between anchor and pin stays as it is.
    Frames(1);
    Wiggle(2);
    expectAlong(collision->ColliderAt(0), anchor, {0.6f, 0}, "after the hand moved");
    EXPECT_EQ(Drawn("Rope").back(), hand->Position().xy());
    EXPECT_NEAR(Vec2::Distance(ShadowLessOffset().back(), hand->Position().xy()), 0, 1e-6f);
}

// Made after the stage, so its Update runs just after the rope's: looks at whether the rope is drawn exactly
// through the anchor, every bend and the hand where they are at that moment.
class DrawnThroughPointsProbe : public Component {
public:
    LineController* line = nullptr;
    std::vector<GameObject*> points;  // the anchor, the bends and the hand
    int framesLooked = 0;
    std::vector<int> missedFrames;

    void Update() override {
        ++framesLooked;
        std::vector<Vec2> drawn, expected;
        for (Vec3 p : line->GetPositions()) drawn.push_back(p.xy());
        for (GameObject* point : points) expected.push_back(point->Position().xy());
        if (drawn != expected) missedFrames.push_back(Time::FrameCount());
    }
};

struct BendMover {
    const char* how;
    const char* bend;  // the bend point that ends up elsewhere
    // Called before each of the frames, numbered from 0, with the hand dragged a millimetre every frame.
    std::function<void(RopeFixture&, int frame)> beforeFrame;
};

void PrintTo(const BendMover& mover, std::ostream* out) {
    *out << mover.how;
}

// The rope bent round PinA and the board's left pin; the board carries a kinematic body at rest.
class RopeBendMoveTest : public RopeFixture, public ::testing::WithParamInterface<BendMover> {
public:
    void SetUp() override {
        LoadStage("wrap", [](nlohmann::json& stage) {
            for (auto& child : stage["children"])
                if (child["name"] == "Board")
                    child["components"].push_back({{"type", "Rigidbody2D"}, {"_bodyType", 1}, {"_gravityScale", 0}});
        });
        for (const char* name : {"PinB", "Wall", "Board/BoardRight"}) Get(name)->SetActive(false);
        manager->RopeBreakAngle = 0;  // the bends stay however the pins move
        PlaceHand({0.5f, 4.5f});
        Hook("PinA", 1, "PinA");
        Hook("Board/BoardLeft", 3, "Board");
        Frames(2);
    }
};

// Whatever moves a bend point, the rope is drawn through it in the same frame's update, along with the hand
// that moves every frame; a frame in which no bend moves draws only the hand again.
TEST_P(RopeBendMoveTest, TheRopeIsDrawnThroughTheBendInTheFrameItMoves) {
    const BendMover& mover = GetParam();
    auto* probe = engine.CreateObject("Probe")->AddComponent<DrawnThroughPointsProbe>();
    probe->line = line;
    probe->points = {Get("StartPoint"), Get("PinA"), Get("Board/BoardLeft"), hand};
    GameObject* bend = Get(mover.bend);
    const Vec2 bendBefore = bend->Position().xy();
    Vec2 finger{10, 10};
    manager->StartMove(finger.x, finger.y);
    constexpr int frames = 8;  // fewer drag reports than a free sight line needs to unwrap
    for (int frame = 0; frame < frames; ++frame) {
        mover.beforeFrame(*this, frame);
        MoveAndFrame(finger + Vec2{frame % 2 ? 0.001f : 0.f, 0});
    }
    EXPECT_EQ(probe->framesLooked, frames);
    EXPECT_EQ(probe->missedFrames, std::vector<int>{});
    EXPECT_EQ(manager->HookableIndexList(), (std::vector<int>{-1, 1, 3}));
    EXPECT_NE(bend->Position().xy(), bendBefore);
}

INSTANTIATE_TEST_SUITE_P(
    EveryWayABendMoves, RopeBendMoveTest,
    ::testing::Values(BendMover{"SetDirectly", "PinA",
                                [](RopeFixture& t, int frame) {
                                    if (frame == 2 || frame == 3) t.Get("PinA")->SetPosition({1.2f, 0.1f * frame, 0});
                                }},
                      BendMover{"ItsParentMoved", "Board/BoardLeft",
                                [](RopeFixture& t, int frame) {
                                    if (frame == 3) t.Get("Board")->SetPosition({2.7f, 3.1f, 0});
                                }},
                      BendMover{"ItsParentTurned", "Board/BoardLeft",
                                [](RopeFixture& t, int frame) {
                                    if (frame == 3) t.Get("Board")->SetLocalEulerAngles({0, 0, 15});
                                }},
                      // Under a parent that had no bend below it, which then moves.
                      BendMover{"ItsNewParentMoved", "PinA",
                                [](RopeFixture& t, int frame) {
                                    if (frame == 1) t.Get("PinA")->SetParent(t.Get("Goal"));
                                    if (frame == 4) t.Get("Goal")->SetPosition({-2.3f, -5, 0});
                                }},
                      BendMover{"MovedUnderAnotherParentKeepingItsLocalPlace", "PinA",
                                [](RopeFixture& t, int frame) {
                                    if (frame == 3) t.Get("PinA")->SetParent(t.Get("Board"), false);
                                }},
                      BendMover{"ItsParentsBodyMovedInTheStep", "Board/BoardLeft",
                                [](RopeFixture& t, int frame) {
                                    if (frame == 3) t.Get("Board")->GetComponent<Rigidbody2D>()->SetVelocity({0.6f, 0});
                                    if (frame == 5) t.Get("Board")->GetComponent<Rigidbody2D>()->SetVelocity({0, 0});
                                }},
                      BendMover{"ATween", "PinA",
                                [](RopeFixture& t, int frame) {
                                    if (frame == 2) Tweens::Move(*t.Get("PinA"), {1.4f, 0.2f, 0}, 0.05f);
                                }}),
    [](const ::testing::TestParamInfo<BendMover>& info) { return std::string(info.param.how); });

TEST(LineCollisionGeometry, TheRectangleIsOffsetAlongTheUpwardNormal) {
    struct Case {
        Vec2 a, b;
        Vec2 offset;
    };
    const float s = 0.05f / std::sqrt(2.f);
    std::vector<Case> cases = {
        {{1, 1}, {1, 4}, {0.05f, 0}},                                         // vertical, upward
        {{1, 4}, {1, 1}, {0.05f, 0}},                                         // vertical, downward
        {{0, 0}, {3, 0}, {0, 0.05f}},                                         // horizontal
        {{3, 0}, {0, 0}, {0, 0.05f}},                                         // horizontal, reversed: still up
        {{0, 0}, {2, 2}, {-s, s}},                                            // diagonal
        {{2, 2}, {0, 0}, {-s, s}},    {{0, 0}, {1e-4f, 5}, {-0.05f, 1e-6f}},  // steep but not vertical
    };
    for (const Case& c : cases) {
        auto corners = LineCollision::SegmentRectangle(c.a, c.b);
        Vec2 expected[4] = {c.a + c.offset, c.b + c.offset, c.b - c.offset, c.a - c.offset};
        for (int i = 0; i < 4; ++i) {
            EXPECT_NEAR(corners[i].x, expected[i].x, 1e-5f) << "segment from " << c.a.x << "," << c.a.y;
            EXPECT_NEAR(corners[i].y, expected[i].y, 1e-5f) << "segment from " << c.a.x << "," << c.a.y;
        }
    }
    auto square = LineCollision::SegmentRectangle({2, 3}, {2, 3});  // coincident ends
    EXPECT_NEAR(square[0].x, 1.95f, 1e-6f);
    EXPECT_NEAR(square[0].y, 3.05f, 1e-6f);
    EXPECT_NEAR(square[2].x, 2.05f, 1e-6f);
    EXPECT_NEAR(square[2].y, 2.95f, 1e-6f);
}

TEST_F(RopeWrapTest, ThePullBackTakesTheRopeLengthAtFifteenUnitsPerSecondPlusAPausePerSegment) {
    ASSERT_NO_FATAL_FAILURE(WrapRoundPinAAndEndTheStage());

    VibrationRecording pulses;
    Vec2 anchor{0, -4}, pin{1, 0};
    float stepPerFrame = LineController::PullBackSpeed * Frame;
    float handToPin = Vec2::Distance(hand->Position().xy(), pin);
    int expectedFrames = static_cast<int>(std::ceil(handToPin / stepPerFrame)) +
                         static_cast<int>(std::ceil(Vec2::Distance(pin, anchor) / stepPerFrame)) + 2 * 6;
    Task<void> pull = line->ReturnTheStretchedLineAsync();
    int frames = 0;
    for (; !pull.IsDone() && frames < 300; ++frames) engine.Frame(Frame);
    EXPECT_NEAR(frames, expectedFrames, 2);
    EXPECT_EQ(pulses.Pulses().size(), 2u);  // one per reeled-in segment
    EXPECT_NEAR(Vec2::Distance(hand->Position().xy(), anchor), 0, 0.051f);
    EXPECT_NEAR(Vec2::Distance(Get("PinA")->Position().xy(), anchor), 0, 0.051f);  // the bend rides in too
    EXPECT_EQ(Get("Rope")->GetComponent<LineRenderer>()->PositionCount(), 1);
}

// PinA drifts up and back on a track (1, 0) .. (1, 1), a leg a second; its gimmick puts it back on the
// track every frame, so the pull-back cannot drag it to the anchor as it drags a still pin.
class RopeDriftTest : public RopeWrapTest {
public:
    void SetUp() override {
        RegisterGimmickComponents();
        LoadStage("wrap", [](nlohmann::json& stage) {
            for (auto& child : stage["children"])
                if (child["name"] == "PinA")
                    child["components"].push_back({{"type", "PositionMoveGimmick"},
                                                   {"_endPos", {1, 1, 0}},
                                                   {"_moveDuration", 1.0},
                                                   {"isMoveFromStart", true}});
        });
        for (const char* name : {"PinB", "Board", "Wall"}) Get(name)->SetActive(false);
    }
};

TEST_F(RopeDriftTest, ThePullBackPastADriftingPinEndsAtTheAnchorAndLeavesThePinOnItsTrack) {
    ASSERT_NO_FATAL_FAILURE(WrapRoundPinAAndEndTheStage());

    Task<void> pull = line->ReturnTheStretchedLineAsync();
    int frames = 0;
    for (; !pull.IsDone() && frames < 600; ++frames) engine.Frame(Frame);
    ASSERT_TRUE(pull.IsDone()) << "still reeling after " << frames << " frames";
    EXPECT_LT(frames, 60);  // about as long as past a still pin
    EXPECT_NEAR(Vec2::Distance(hand->Position().xy(), {0, -4}), 0, 0.051f);
    EXPECT_EQ(Get("Rope")->GetComponent<LineRenderer>()->PositionCount(), 1);
    Vec2 pin = Get("PinA")->Position().xy();
    EXPECT_NEAR(pin.x, 1, 1e-4f);
    EXPECT_GE(pin.y, -1e-4f);
    EXPECT_LE(pin.y, 1 + 1e-4f);
}

bool UnwrapsAfterFreeReports(RopeWrapTest& test, bool relatedToPrevious) {
    test.Get("PinB")->SetActive(true);
    test.Get("PinA")->SetActive(false);  // the hand jumps there past PinA; the rope is laid on it by hand
    test.PlaceHand({2, 3});
    test.Get("PinA")->SetActive(true);
    test.Hook("PinB", 2, "PinB");
    std::vector<Ref<GameObject>> related;
    if (relatedToPrevious) related.emplace_back(test.Get("PinB"));
    test.Hook("PinA", 1, "PinA", related);
    test.Wiggle(9);
    EXPECT_EQ(test.manager->PointCount(), 3);
    GameObject* wall = test.Get("Wall");  // one report with the sight line blocked starts the count again
    wall->SetActive(true);
    wall->SetPosition({0, 2.5f, 0});
    test.Wiggle(1);
    wall->SetActive(false);
    test.Wiggle(9);
    EXPECT_EQ(test.manager->PointCount(), 3);
    test.Wiggle(1);
    return test.manager->PointCount() == 2;
}

}  // namespace
