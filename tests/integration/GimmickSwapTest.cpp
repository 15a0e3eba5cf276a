// The blinking, switching and speech-bubble gimmicks through the frame loop with game time: the blink's
// rhythm, the one-time switch and its log lines, and where the bubble comes to rest.

#include "gimmicks/BlinkObjectController.h"
#include "gimmicks/FukidashiController.h"
#include "gimmicks/GimmickComponents.h"
#include "gimmicks/SwitchObjectController.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/SceneLoader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// One simulated frame, from which the expected frame numbers follow: 250 ms is 15 frames and 1,000
// ms is 60.
constexpr float kFrame = 1.f / 60.f;

class GimmickSwapTest : public ::testing::Test {
protected:
    void SetUp() override { RegisterGimmickComponents(); }

    // The document's "@Name" fields refer to children in the same tree, so a gimmick and the
    // objects it controls are built together. The returned pointer is valid until the test
    // destroys the object.
    GameObject* Build(const nlohmann::json& document) {
        auto root = SceneLoader::BuildTemplate(document, "gimmick.json");
        GameObject* object = root.get();
        engine.AddTree(root, engine.ActiveScene(), nullptr);
        return object;
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) engine.Frame(kFrame);
    }

    Engine engine;
};

// ---- Blink ----

nlohmann::json BlinkStage(int startWaitMs, int durationMs) {
    // Authored the other way round: the component's start decides who is present first.
    return {{"name", "Blink"},
            {"components",
             {{{"type", "BlinkObjectController"},
               {"_object1", "@Spikes"},
               {"_object2", "@Gap"},
               {"_startWaitMilSec", startWaitMs},
               {"_durationMilSec", durationMs}}}},
            {"children", {{{"name", "Spikes"}, {"active", false}}, {{"name", "Gap"}}}}};
}

TEST_F(GimmickSwapTest, BlinkFirstSwapsAfterStartWaitPlusDurationThenEveryDurationPlusAFrame) {
    // The loop starts with the component; its first wait counts from the next frame on, as every wait
    // that begins during a frame does.
    struct Case {
        int startWaitMs, durationMs;
        int firstSwapFrame;  // index of the frame, from 0 for the frame the component starts in
        int framesBetweenSwaps;
    };
    const Case cases[] = {
        {500, 1000, 90, 61},  // at 1,500 ms of game time, then every 1,000 ms and one frame
        {0, 250, 15, 16},
        {-100, 0, 1, 2},  // 0 ms wait, 1 ms duration: as often as a 1 ms wait plus one frame allows
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.startWaitMs << " / " << c.durationMs);
        GameObject* root = Build(BlinkStage(c.startWaitMs, c.durationMs));
        auto* blink = root->GetComponent<BlinkObjectController>();
        GameObject* spikes = root->Find("Spikes");
        GameObject* gap = root->Find("Gap");
        std::vector<int> swapFrames;
        // Object 1 is expected first although it is authored inactive, so the component's own
        // start is not counted as a swap.
        bool wasObject1 = true;
        EXPECT_FALSE(root->Find("Spikes")->ActiveSelf()) << "as authored, until the component starts";
        // Covers the first swap and four more, but not a sixth. In the tightest case, 1 + 4 * 2 +
        // 2 = 11 frames (0 to 10) hold the swaps at 1, 3, 5, 7 and 9, and the next would come at
        // 11.
        for (int frame = 0; frame < c.firstSwapFrame + 4 * c.framesBetweenSwaps + 2; ++frame) {
            engine.Frame(kFrame);
            if (frame < c.firstSwapFrame) {
                EXPECT_TRUE(spikes->ActiveSelf());
                EXPECT_FALSE(gap->ActiveSelf());
            }
            // The two objects are compared with the flag in each frame, so a frame with both
            // present or both absent fails even between swaps.
            EXPECT_EQ(spikes->ActiveSelf(), blink->IsObject1Active());
            EXPECT_NE(gap->ActiveSelf(), blink->IsObject1Active());
            if (blink->IsObject1Active() != wasObject1) swapFrames.push_back(frame);
            wasObject1 = blink->IsObject1Active();
        }
        // A negative start wait is held at 0 and a duration below 1 at 1, so the case of -100 and
        // 0 reads back as 0 and 1.
        EXPECT_EQ(blink->StartWaitMilSec(), std::max(c.startWaitMs, 0));
        EXPECT_EQ(blink->DurationMilSec(), std::max(c.durationMs, 1));
        // Stops the test on a wrong count, because the lines below index into the list.
        ASSERT_EQ(swapFrames.size(), 5u);
        EXPECT_EQ(swapFrames[0], c.firstSwapFrame);
        for (size_t i = 1; i < swapFrames.size(); ++i)
            EXPECT_EQ(swapFrames[i] - swapFrames[i - 1], c.framesBetweenSwaps);
        engine.DestroyImmediate(root);
    }
}

TEST_F(GimmickSwapTest, BlinkEndsWithItsStage) {
    GameObject* root = Build(BlinkStage(0, 1));
    Frames(3);
    // The loop is in the middle of its blinking here. It has to end together with its object,
    // leaving nothing detached in the scheduler a few frames later.
    engine.Destroy(root);
    Frames(3);
    EXPECT_EQ(engine.GetScheduler().DetachedCount(), 0);
}

// ---- Switch ----

nlohmann::json SwitchStage(bool withAfterObject) {
    nlohmann::json component = {{"type", "SwitchObjectController"}, {"_beginObject", "@Crate"}};
    // Without this field the switch has no object to bring in, although the Saw child is still
    // built.
    if (withAfterObject) component["_afterObject"] = "@Saw";
    // The mover sits on the inactive Saw, so its single move of 30 frames is seen only once the
    // switch has brought the object in.
    nlohmann::json mover = {
        {"type", "PositionMoveGimmick"}, {"_endPos", {2, 0, 0}}, {"_moveDuration", 0.5}, {"_isOneMove", true}};
    return {{"name", "Switch"},
            {"components", {component}},
            {"children", {{{"name", "Crate"}}, {{"name", "Saw"}, {"active", false}, {"components", {mover}}}}}};
}

// Calls the contact callbacks directly, without a physics world. Only the touching object is
// filled in, which is enough for its tag and name to be read.
struct Toucher {
    GameObject* object;
    void Touch(SwitchObjectController& target, bool trigger) const {
        Contact contact{object, nullptr, nullptr};
        trigger ? target.OnTriggerEnter2D(contact) : target.OnCollisionEnter2D(contact);
    }
};

TEST_F(GimmickSwapTest, SwitchHappensOnceAndOnlyForHandOrLine) {
    struct Case {
        const char* tag;
        bool trigger;
        bool switches;
    };
    const Case cases[] = {
        {"Hand", false, true},
        {"Line", true, true},
        {"hand", true, false},
        {"Untagged", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.tag << (c.trigger ? " trigger" : " collision"));
        GameObject* root = Build(SwitchStage(true));
        GameObject* other = engine.CreateObject("Toucher");
        other->SetTag(c.tag);
        // Gives the component a frame to start before it is touched.
        Frames(1);
        auto* target = root->GetComponent<SwitchObjectController>();
        LogCapture log;
        Toucher{other}.Touch(*target, c.trigger);
        // The second touch is of the other kind, so the test also shows that collision and trigger
        // share one switched state: after a switch by collision, a trigger does nothing more.
        Toucher{other}.Touch(*target, !c.trigger);
        // The expected text names the kind of the first touch, and its spelling has to match the
        // logged line letter for letter.
        const std::string line = std::string("[info] Enter TransForm ") + (c.trigger ? "Trigger" : "Collision") +
                                 " name = Switch, enter colieder name = Toucher";
        EXPECT_EQ(log.Count(line), c.switches ? 1 : 0);
        // The total is checked besides the exact line, since a second touch would log the other
        // word and escape the count above.
        EXPECT_EQ(static_cast<int>(log.Lines().size()), c.switches ? 1 : 0);
        EXPECT_EQ(target->isTransfomed, c.switches);
        EXPECT_EQ(root->Find("Crate")->ActiveSelf(), !c.switches);
        EXPECT_EQ(root->Find("Saw")->ActiveSelf(), c.switches);
        engine.DestroyImmediate(root);
        engine.DestroyImmediate(other);
    }
}

TEST_F(GimmickSwapTest, SwitchedInObjectSetToMoveOnceArrivesAndStays) {
    GameObject* root = Build(SwitchStage(true));
    GameObject* hand = engine.CreateObject("Hand");
    hand->SetTag("Hand");
    Frames(1);
    Toucher{hand}.Touch(*root->GetComponent<SwitchObjectController>(), true);
    GameObject* saw = root->Find("Saw");
    // 15 frames are half of the 0.5 s move, so the object must be between its ends: neither
    // waiting at the start nor put at the end in one step.
    Frames(15);
    EXPECT_GT(saw->Position().x, 0.1f);
    EXPECT_LT(saw->Position().x, 1.99f);
    // Two more seconds, four times the length of the move, would show a return or a restart.
    Frames(120);
    EXPECT_NEAR(saw->Position().x, 2, 1e-4);
}

TEST_F(GimmickSwapTest, SwitchWithoutItsObjectsStaysArmedAndLogsEachTouch) {
    GameObject* root = Build(SwitchStage(false));
    GameObject* line = engine.CreateObject("Segment");
    line->SetTag("Line");
    Frames(1);
    auto* target = root->GetComponent<SwitchObjectController>();
    LogCapture log;
    Toucher{line}.Touch(*target, false);
    // The first touch left the switch unswitched, so the same touch is reported again. The line is
    // logged even when no swap can follow.
    Toucher{line}.Touch(*target, false);
    EXPECT_EQ(log.Count("[info] Enter TransForm Collision name = Switch, enter colieder name = Segment"), 2);
    EXPECT_FALSE(target->isTransfomed);
    EXPECT_TRUE(root->Find("Crate")->ActiveSelf());
}

// ---- Speech bubble ----

float Angle(float degrees) {
    // Folds an angle into the range above -180 up to 180, so that a tilt of -20 reported as 340
    // can be compared: 340 gives -20, -190 gives 170, and 180 stays as it is.
    float wrapped = std::fmod(degrees, 360.f);
    return wrapped > 180 ? wrapped - 360 : (wrapped <= -180 ? wrapped + 360 : wrapped);
}

TEST_F(GimmickSwapTest, SwitchingTheBubbleOffLetsTheRunningCycleFinishAtItsEndRotation) {
    // One cycle: 0.5 s to -20, 250 ms, 0.5 s to +40, 250 ms.
    for (float stopAfterSeconds : {0.3f, 0.9f, 1.4f}) {
        SCOPED_TRACE(stopAfterSeconds);
        // The bubble stands at 10 degrees and sways 30 to each side, which gives the extremes 10 -
        // 30 = -20 and 10 + 30 = 40 checked below.
        GameObject* root = Build({{"name", "Bubble"},
                                  {"transform", {{"rotation", 10}}},
                                  {"components",
                                   {{{"type", "FukidashiController"},
                                     {"_centerObj", "@Pivot"},
                                     {"_rotateDuration", 0.5},
                                     {"_moveAngle", 30}}}},
                                  {"children", {{{"name", "Pivot"}}}}});
        auto* bubble = root->GetComponent<FukidashiController>();
        GameObject* pivot = root->Find("Pivot");
        Frames(1);
        EXPECT_FLOAT_EQ(pivot->EulerAngles().z, 10) << "still until play starts";
        bubble->SetActiveFukidashi(true);
        EXPECT_FLOAT_EQ(bubble->StartRotate().z, -20);
        EXPECT_FLOAT_EQ(bubble->EndRotate().z, 40);
        // The three times fall in different parts of the cycle: 0.3 s in the first sway, 0.9 s in
        // the second (0.75 to 1.25 s) and 1.4 s in the last pause.
        Frames(static_cast<int>(std::lround(stopAfterSeconds / kFrame)));
        bubble->SetActiveFukidashi(false);
        float lowest = 180, highest = -180;
        int firstFrameAtEnd = -1;
        // 240 frames are 4 s, more than two further cycles of 1.5 s, so a cycle begun after the
        // flag went down would be seen leaving 40.
        for (int frame = 0; frame < 240; ++frame) {
            engine.Frame(kFrame);
            const float z = Angle(pivot->EulerAngles().z);
            lowest = std::min(lowest, z);
            highest = std::max(highest, z);
            if (firstFrameAtEnd < 0 && std::abs(z - 40) < 1e-3f) firstFrameAtEnd = frame;
            if (firstFrameAtEnd >= 0) {
                EXPECT_NEAR(z, 40, 1e-3) << "no new cycle after the flag went down";
            }
        }
        EXPECT_GE(lowest, -20 - 1e-3);
        // Only the stop at 0.3 s leaves the low extreme inside the recorded frames; by 0.9 s the
        // pivot is already on its way up from it.
        if (stopAfterSeconds < 0.5f) {
            EXPECT_NEAR(lowest, -20, 1e-3) << "the first sway still reaches its extreme";
        }
        // The running cycle's second sway ends 1.25 s after the start (or it rests there already).
        EXPECT_NEAR((firstFrameAtEnd + 1) * kFrame + stopAfterSeconds, std::max(1.25f, stopAfterSeconds + kFrame),
                    1.5f * kFrame);
        EXPECT_FALSE(bubble->IsRotating());
        engine.DestroyImmediate(root);
    }
}

}  // namespace
