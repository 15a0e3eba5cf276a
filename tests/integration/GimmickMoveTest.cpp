// The moving and swinging gimmicks through the frame loop with game time: where the object goes in each
// mode, when the mirrored one flips and stops, and what a duration of zero or less becomes.

#include "gimmicks/GimmickComponents.h"
#include "gimmicks/PositionMoveGimmick.h"
#include "gimmicks/RotationMove.h"
#include "platform/Engine.h"
#include "platform/SceneLoader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// One simulated frame. The times used in the tests are whole multiples of it, so a leg of 0.5 s
// ends with frame 30 and one of 0.25 s with frame 15.
constexpr float kFrame = 1.f / 60.f;
// Tolerance for standing at a place. The turning test also uses it to tell an arrival from the
// frames just before it.
constexpr float kNear = 1e-4f;

class GimmickMoveTest : public ::testing::Test {
protected:
    // The loader finds a component by its "type" text, so the gimmick types have to be registered
    // before Spawn builds one.
    void SetUp() override { RegisterGimmickComponents(); }

    // One object at `position` carrying `component` (a JSON component entry).
    GameObject* Spawn(nlohmann::json component, std::vector<float> position = {0, 0, 0}) {
        // The x scale is 1.5 and not 1, so that a turn which resets the size shows up as well as
        // one that only changes the sign.
        nlohmann::json document = {{"name", "Mover"},
                                   {"transform", {{"position", position}, {"scale", {1.5, 1, 1}}}},
                                   {"components", {component}}};
        auto root = SceneLoader::BuildTemplate(document, "mover.json");
        GameObject* object = root.get();
        engine.AddTree(root, engine.ActiveScene(), nullptr);
        return object;
    }

    struct Sample {
        float x;
        float scaleX;
    };
    // Runs `seconds` of frames and records the object after each.
    std::vector<Sample> Run(GameObject& object, float seconds) {
        // The frame count is rounded, not truncated, because 0.5 / kFrame in floats may fall just
        // under 30. Sample i holds the state after frame i + 1.
        std::vector<Sample> samples;
        for (int i = 0; i < static_cast<int>(std::lround(seconds / kFrame)); ++i) {
            engine.Frame(kFrame);
            samples.push_back({object.Position().x, object.LocalScale().x});
        }
        return samples;
    }
    // The x reached after `seconds` of the run: 0.5 s is 30 frames, so index 29. The time must be
    // at least one frame and at most the length of the run; for 0 the unsigned index wraps around
    // and at() throws.
    static float Sampled(const std::vector<Sample>& samples, float seconds) {
        return samples.at(static_cast<size_t>(std::lround(seconds / kFrame)) - 1).x;
    }

    Engine engine;
};

// An entry in `fields` replaces the default of the same name as a whole, so a test names only what
// differs from a 0.5 s move to x = 3.
nlohmann::json Mover(nlohmann::json fields) {
    nlohmann::json component = {{"type", "PositionMoveGimmick"},
                                {"_startPos", {-5, 0, 0}},
                                {"_endPos", {3, 0, 0}},
                                {"_moveDuration", 0.5},
                                {"isMoveFromStart", true}};
    component.update(fields);
    return component;
}

TEST_F(GimmickMoveTest, BackAndForthTravelsBetweenItsStartingPlaceAndTheEnd) {
    struct Case {
        bool restart;
    };
    for (Case c : {Case{false}, Case{true}}) {
        SCOPED_TRACE(c.restart ? "restart" : "yoyo");
        // _startPos (-5) takes no part: the legs run from where the object stands (1).
        GameObject* object = Spawn(Mover({{"_isMoveRestart", c.restart}}), {1, 0, 0});
        // 132 frames: four legs of 30 and the beginning of a fifth, enough for two arrivals at
        // each end in yoyo mode.
        auto samples = Run(*object, 2.2f);
        int jumpsBack = 0;
        for (size_t i = 0; i < samples.size(); ++i) {
            EXPECT_GE(samples[i].x, 1 - kNear);
            EXPECT_LE(samples[i].x, 3 + kNear);
            // A restart covers the full 2 units in one frame while a yoyo leg spreads them over
            // 30, so a limit of 1.5 separates the two.
            if (i > 0 && samples[i - 1].x - samples[i].x > 1.5f) ++jumpsBack;
        }
        if (c.restart) {
            // Each arrival is also the jump back, in the same frame: the frame before is all but there.
            EXPECT_NEAR(Sampled(samples, 0.5f - kFrame), 3, 0.01);
            // One frame early, a move at even speed would still be 2 / 30 = 0.067 away. The
            // tolerance of 0.01 therefore holds only for a move that slows down toward its end.
            EXPECT_NEAR(Sampled(samples, 1.5f - kFrame), 3, 0.01);
            EXPECT_EQ(jumpsBack, 4);  // at 0.5, 1.0, 1.5 and 2.0 s
        } else {
            EXPECT_NEAR(Sampled(samples, 0.5f), 3, 1e-3);
            EXPECT_NEAR(Sampled(samples, 1.5f), 3, 1e-3);
            EXPECT_EQ(jumpsBack, 0);
            EXPECT_NEAR(Sampled(samples, 1.0f), 1, 1e-3);
            EXPECT_NEAR(Sampled(samples, 2.0f), 1, 1e-3);
        }
        engine.DestroyImmediate(object);
    }
}

TEST_F(GimmickMoveTest, SingleMoveArrivesAtTheEndAndStays) {
    GameObject* object = Spawn(Mover({{"_isOneMove", true}}), {1, 0, 0});
    auto samples = Run(*object, 3.f);
    EXPECT_LT(Sampled(samples, 0.45f), 3 - 1e-3);
    // The truncated quotient is 29 or 30, and index 29 is already the sample after frame 30, so
    // the loop begins at the arrival or one frame past it.
    for (size_t i = static_cast<size_t>(0.5f / kFrame); i < samples.size(); ++i) EXPECT_NEAR(samples[i].x, 3, kNear);
}

TEST_F(GimmickMoveTest, DurationOfZeroOrLessBecomesOneSecond) {
    for (float duration : {0.f, -2.f}) {
        SCOPED_TRACE(duration);
        GameObject* object = Spawn(Mover({{"_isOneMove", true}, {"_moveDuration", duration}}), {1, 0, 0});
        auto samples = Run(*object, 1.2f);
        EXPECT_FLOAT_EQ(object->GetComponent<PositionMoveGimmick>()->MoveDurationSeconds(), 1.f);
        // Still on the way after 57 frames and there after 60: the one second is measured in the
        // motion, not only read from the getter.
        EXPECT_LT(Sampled(samples, 0.95f), 3 - 1e-3);
        EXPECT_NEAR(Sampled(samples, 1.0f), 3, kNear);
        engine.DestroyImmediate(object);
    }
}

TEST_F(GimmickMoveTest, MoveAndTurnFlipsAtEachArrivalAndStopsOneFrameAtTheStartOnly) {
    struct Case {
        bool notChangeDirection;
    };
    for (Case c : {Case{false}, Case{true}}) {
        SCOPED_TRACE(c.notChangeDirection ? "keeps direction" : "turns");
        // Two legs of 15 frames and one frame of rest make a round trip of 31. The 96 frames hold
        // three trips and end shortly after a rest, so each arrival at the start has its stop
        // inside the run.
        GameObject* object = Spawn(Mover({{"isTurn", true},
                                          {"_startPos", {0, 0, 0}},
                                          {"_endPos", {2, 0, 0}},
                                          {"_moveDuration", 0.25},
                                          {"_isNotChangeDirection", c.notChangeDirection}}));
        auto samples = Run(*object, 1.6f);
        int stopsAtStart = 0, stopsAtEnd = 0, arrivals = 0, arrivalsAtStart = 0, flips = 0;
        // These match the object as spawned. A first frame without movement would count as a stop
        // that has no arrival, and a turn in that frame would fail for the same reason.
        float previousX = 0, previousScale = 1.5f;
        bool previousArrived = false;
        for (const Sample& s : samples) {
            const bool atStart = std::abs(s.x) < kNear, atEnd = std::abs(s.x - 2) < kNear;
            // An arrival is the step from outside the tolerance to inside it, so the frame of rest
            // that follows is not counted as a second one.
            const bool arrived =
                (atStart && std::abs(previousX) >= kNear) || (atEnd && std::abs(previousX - 2) >= kNear);
            arrivals += arrived;
            arrivalsAtStart += arrived && atStart;
            // Compared exactly: a frame of rest leaves the position untouched, while even slow
            // movement near an end changes it.
            if (s.x == previousX) {
                (atStart ? stopsAtStart : stopsAtEnd) += 1;
                if (atStart) {
                    EXPECT_FLOAT_EQ(s.scaleX, 1.5f) << "a round trip gives back the starting sign";
                }
            }
            // The turn is made as the next leg begins, in the frame after the arrival.
            if (s.scaleX != previousScale) {
                ++flips;
                EXPECT_TRUE(previousArrived) << "flipped at x = " << s.x;
                EXPECT_FLOAT_EQ(std::abs(s.scaleX), 1.5f);
            }
            previousX = s.x;
            previousScale = s.scaleX;
            previousArrived = arrived;
        }
        EXPECT_GE(arrivalsAtStart, 2);
        EXPECT_EQ(stopsAtStart, arrivalsAtStart);
        EXPECT_EQ(stopsAtEnd, 0);
        // If the last sample is an arrival, its turn would fall in the frame after the run.
        // previousArrived, as 0 or 1, takes that one off the expected count.
        EXPECT_EQ(flips, c.notChangeDirection ? 0 : arrivals - previousArrived);
        engine.DestroyImmediate(object);
    }
}

TEST_F(GimmickMoveTest, DestroyingTheComponentStopsTheObjectWhereItIs) {
    GameObject* object = Spawn(Mover({{"isTurn", true}, {"_startPos", {0, 0, 0}}, {"_endPos", {2, 0, 0}}}));
    Run(*object, 0.3f);
    // This comes 18 frames into a leg of 30. The 3 frames after it let the removal take effect
    // before the resting place is read.
    engine.Destroy(object->GetComponent<PositionMoveGimmick>());
    Run(*object, 0.05f);
    const float stoppedAt = object->Position().x;
    auto samples = Run(*object, 1.f);
    // Shows that the object was moving at all; one that never left the start would pass the next
    // check too.
    EXPECT_GT(stoppedAt, 0.1f);
    EXPECT_FLOAT_EQ(samples.back().x, stoppedAt);
}

TEST_F(GimmickMoveTest, RotationSwingsOnlyWhenSetToMoveFromStart) {
    // Each call advances the shared engine, so both objects live through the frames and a call
    // goes on from where the last one ended.
    auto zAt = [&](GameObject& object, float seconds) {
        float z = 0;
        for (int i = 0; i < static_cast<int>(std::lround(seconds / kFrame)); ++i) {
            engine.Frame(kFrame);
            z = object.EulerAngles().z;
        }
        return z;
    };
    nlohmann::json swing = {{"type", "RotationMove"},
                            {"_startRotation", {0, 0, 0}},
                            {"_endRotation", {0, 0, 60}},
                            {"_duration", 0},
                            {"_isMoveFromStart", true}};
    GameObject* swinging = Spawn(swing);
    // Spawn took its own copy of the JSON, so this change reaches only the second object.
    swing["_isMoveFromStart"] = false;
    GameObject* still = Spawn(swing);
    // A zero duration becomes 1 s: at the end after 1 s, back at the start after 2 s (plus the resume frame).
    EXPECT_NEAR(zAt(*swinging, 1.f), 60, 1e-3);
    EXPECT_NEAR(zAt(*swinging, 1.f + kFrame), 0, 1e-3);
    EXPECT_FLOAT_EQ(swinging->GetComponent<RotationMove>()->DurationSeconds(), 1.f);
    // This object has already been through the 121 frames run for the swinging one; the next line
    // adds 60 more.
    EXPECT_FLOAT_EQ(still->EulerAngles().z, 0);
    EXPECT_FLOAT_EQ(zAt(*still, 1.f), 0);
}

}  // namespace
