// The rope's own sounds with real Box2D: a catch clicks, a release ticks, and folding the rope toward the
// angle at which it comes off its pin creaks once per approach.

#include "platform/audio/Audio.h"
#include "platform/audio/AudioRecording.h"
#include "support/RopeFixture.h"

namespace {

class RopeSoundTest : public RopeFixture {
public:
    void SetUp() override {
        AudioOptions options;
        options.contentFolder = PINROPE_CONTENT_DIR;
        options.headless = true;
        audio = &engine.AddSystem(std::make_unique<Audio>(options));
        sounds = std::make_unique<AudioRecording>(*audio);
        LoadStage("wrap");
        for (const char* name : {"PinB", "Board", "Wall"}) Get(name)->SetActive(false);
    }
    Audio* audio = nullptr;
    std::unique_ptr<AudioRecording> sounds;
};

}  // namespace

TEST_F(RopeSoundTest, FoldingTowardTheBreakAngleCreaksOncePerApproach) {
    PlaceHand({2.5f, 2});  // 157 degrees at PinA (1, 0): slack
    Hook("PinA", 1, "PinA");
    ASSERT_EQ(manager->PointCount(), 2);
    EXPECT_EQ(sounds->Count("wrap"), 1);
    EXPECT_EQ(sounds->Count("tension"), 0);

    PlaceHand({2.21f, -0.88f});  // about 68 degrees: within 15 of the break angle
    Frames(1);
    PlaceHand({2.25f, -0.80f});  // still taut: no second creak
    ASSERT_EQ(manager->PointCount(), 2);
    EXPECT_EQ(sounds->Count("tension"), 1);

    PlaceHand({2.5f, 2});  // slack again
    Frames(60);
    PlaceHand({2.21f, -0.88f});
    EXPECT_EQ(sounds->Count("tension"), 2);
    EXPECT_EQ(sounds->Count("unwrap"), 0);
}
