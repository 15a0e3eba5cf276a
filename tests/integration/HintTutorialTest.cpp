// The hint line and the tutorial hand through the frame loop with game time: the hand's legs last speed
// divided by the distance from the pass's first point, it pauses 500 ms after a pass and starts over.

#include "platform/Engine.h"
#include "platform/SceneLoader.h"
#include "platform/render/RenderComponents.h"
#include "stage/HintController.h"
#include "stage/StageComponents.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// Each test builds a small hint stage from inline JSON, starts or switches the hint on it, and
// checks where the hand is and what is shown. BuildHint has to run first, because it sets the root
// through which Hand and Line find their objects. EnableTutorial returns a task that moves on as
// the engine runs frames, so durations are checked as whole frames of 1/60 s. Where the task is
// detached, the scheduler's detached count tells whether its loop has ended.
constexpr float kFrame = 1.f / 60.f;

class HintTutorialTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterRenderComponents();
        RegisterStageComponents();
    }

    // The hand starts at (9, 9, 0), which no waypoint in these tests uses, so a hand that was
    // never moved can be told from one placed on a point. One frame runs before the controller is
    // returned, so the tests count from a stage that is already in the engine.
    HintController& BuildHint(std::vector<std::vector<float>> points) {
        nlohmann::json document = {
            {"name", "Hint"},
            {"components",
             {{{"type", "HintController"}, {"_hintLineRenderer", "@Line#LineRenderer"}, {"_handSprite", "@Hand"}}}},
            {"children",
             {{{"name", "Line"}, {"components", {{{"type", "LineRenderer"}, {"_positions", points}}}}},
              {{"name", "Hand"},
               {"transform", {{"position", {9, 9, 0}}}},
               {"components", {{{"type", "SpriteRenderer"}, {"_sprite", "sprites/tutorial_hand.svg"}}}}}}}};
        auto root = SceneLoader::BuildTemplate(document, "hint.json");
        _root = root.get();
        engine.AddTree(root, engine.ActiveScene(), nullptr);
        engine.Frame(kFrame);
        return *_root->GetComponent<HintController>();
    }
    GameObject& Hand() const { return *_root->Find("Hand"); }
    GameObject& Line() const { return *_root->Find("Line"); }
    static bool At(const GameObject& object, Vec3 point) { return Vec3::Distance(object.Position(), point) < 1e-4f; }
    // Frames until the hand stands at `point` (counting the frame that gets it there), or -1.
    int FramesUntilHandAt(Vec3 point, int limit = 300) {
        for (int frame = 1; frame <= limit; ++frame) {
            engine.Frame(kFrame);
            if (At(Hand(), point)) return frame;
        }
        return -1;
    }

    Engine engine;
    GameObject* _root = nullptr;
};

// The leg from P2 to P3 is itself about 4.47 long, so its expected time of 1.0 / 4 holds only if
// the distance is taken from P1.
const Vec3 P1{1, 1, 0}, P2{3, 1, 0}, P3{1, 5, 0};  // P2 is 2 from P1, P3 is 4 from P1

TEST_F(HintTutorialTest, ThreeWaypointsTakeSpeedOverDistanceThenPauseAndStartOver) {
    HintController& hint = BuildHint({{1, 1, 0}, {3, 1, 0}, {1, 5, 0}});
    hint.SetActiveHintLine(true);
    hint.EnableTutorial(1.0f).Forget();
    EXPECT_TRUE(At(Hand(), P1)) << "at the first point at once";
    EXPECT_TRUE(hint.isMoveHand);
    EXPECT_EQ(FramesUntilHandAt(P2), 30);  // 1.0 / 2 = 0.5 s
    EXPECT_EQ(FramesUntilHandAt(P3), 15);  // 1.0 / 4 = 0.25 s
    int framesAtP3 = 0;
    // The count includes the frame on which the hand leaves P3; the cap of 100 ends the loop if it
    // never does.
    while (At(Hand(), P3) && framesAtP3 < 100) {
        engine.Frame(kFrame);
        ++framesAtP3;
    }
    // Arrived at 0.75 s; 500 ms and the frame that resumes after the leg later, the hand is back at P1
    // and already on its way to P2.
    EXPECT_EQ(framesAtP3, 31);
    // One frame of the new 30-frame leg has run, so the hand may be up to 2 / 30 = 0.067 from P1,
    // and 29 frames remain.
    EXPECT_LT(Vec3::Distance(Hand().Position(), P1), 2.f / 30 + 1e-4f);
    EXPECT_EQ(FramesUntilHandAt(P2), 29);
    EXPECT_TRUE(Hand().ActiveSelf());
    EXPECT_TRUE(Line().ActiveSelf());
}

TEST_F(HintTutorialTest, WaypointOnTheFirstPointIsReachedAtOnce) {
    // The second point lies 0 from the first, where speed over distance has no finite value; it
    // must cost no frame, leaving just the 30 of the leg to P2.
    HintController& hint = BuildHint({{1, 1, 0}, {1, 1, 0}, {3, 1, 0}});
    hint.SetActiveHintLine(true);
    hint.EnableTutorial(1.0f).Forget();
    EXPECT_EQ(FramesUntilHandAt(P2), 30);
}

TEST_F(HintTutorialTest, DisableTutorialHidesTheHandAndTheLoopEnds) {
    HintController& hint = BuildHint({{1, 1, 0}, {3, 1, 0}, {1, 5, 0}});
    hint.SetActiveHintLine(true);
    hint.EnableTutorial(1.0f).Forget();
    for (int i = 0; i < 10; ++i) engine.Frame(kFrame);
    hint.DisableTutorial();
    EXPECT_FALSE(hint.isMoveHand);
    EXPECT_FALSE(Hand().ActiveSelf());
    EXPECT_TRUE(Line().ActiveSelf()) << "the line stays, as after the paid hint";
    EXPECT_EQ(FramesUntilHandAt(P2), 20) << "the leg under way finishes on the hidden hand";
    // 120 frames are 2 s, well past the 500 ms pause, so a loop still running would have moved the
    // hand off P2 by now.
    for (int i = 0; i < 120; ++i) engine.Frame(kFrame);
    EXPECT_FALSE(Hand().ActiveSelf());
    EXPECT_TRUE(At(Hand(), P2)) << "no further leg";
    EXPECT_EQ(engine.GetScheduler().DetachedCount(), 0);
}

TEST_F(HintTutorialTest, NoPointsOrNoSpeedLeavesTheHandWhereTheStagePutIt) {
    struct Case {
        std::vector<std::vector<float>> points;
        float speed;
    };
    const Case cases[] = {{{}, 1.0f}, {{{1, 1, 0}, {3, 1, 0}}, 0.f}, {{{1, 1, 0}, {3, 1, 0}}, -1.f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.speed);
        HintController& hint = BuildHint(c.points);
        hint.SetActiveHintLine(true);
        // The task is kept instead of forgotten, so the test can see that it finishes within the
        // call, before a frame runs.
        Task<void> run = hint.EnableTutorial(c.speed);
        EXPECT_TRUE(run.IsDone());
        for (int i = 0; i < 60; ++i) engine.Frame(kFrame);
        EXPECT_TRUE(At(Hand(), {9, 9, 0}));
        EXPECT_TRUE(Hand().ActiveSelf()) << "shown by the hint line, but never moved";
        engine.DestroyImmediate(_root);
    }
}

TEST_F(HintTutorialTest, SinglePointPutsTheHandBackThereAfterEveryPause) {
    HintController& hint = BuildHint({{1, 1, 0}});
    hint.SetActiveHintLine(false);
    hint.EnableTutorial(1.0f).Forget();
    EXPECT_TRUE(Hand().ActiveSelf()) << "an inactive hand is shown at the point";
    Hand().SetPosition({0, 0, 0});
    // The pause starts with the call itself, so 500 ms is 30 frames, without the extra one that
    // follows a leg.
    EXPECT_EQ(FramesUntilHandAt(P1), 30);
}

TEST_F(HintTutorialTest, DestroyingTheStageMidLegEndsTheLoop) {
    HintController& hint = BuildHint({{1, 1, 0}, {3, 1, 0}, {1, 5, 0}});
    hint.SetActiveHintLine(true);
    hint.EnableTutorial(1.0f).Forget();
    // Ten of the leg's 30 frames, so the stage goes away with the task still under way. After
    // Destroy the test asks only the scheduler, as hint belongs to the destroyed tree.
    for (int i = 0; i < 10; ++i) engine.Frame(kFrame);
    engine.Destroy(_root);
    for (int i = 0; i < 5; ++i) engine.Frame(kFrame);
    EXPECT_EQ(engine.GetScheduler().DetachedCount(), 0);
}

TEST_F(HintTutorialTest, InitializeHidesOnlyTheHand) {
    HintController& hint = BuildHint({{1, 1, 0}});
    hint.Initialize();
    EXPECT_FALSE(Hand().ActiveSelf());
    EXPECT_TRUE(Line().ActiveSelf());
    hint.SetActiveHintLine(false);
    EXPECT_FALSE(Line().ActiveSelf());
}

}  // namespace
