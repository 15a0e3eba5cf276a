// The pointer through the frame loop: phases by the touch rule and by the mouse rule, replay scripts
// (their timing, their errors), SDL's own events, and a replayed tap on a real button.

#include "platform/ContentError.h"
#include "platform/Engine.h"
#include "platform/SceneLoader.h"
#include "platform/Time.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiComponents.h"
#include "platform/ui/UiSystem.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

// Pointer input is fed in three ways, by direct injection, by a parsed replay script and by events
// pushed into SDL's queue, and is read back after the engine has run a frame. The frame turns what
// was fed into one phase and one position, so feeding must come before Frame and reading after it.
// The fixtures own an engine that holds the Input under test, and tests that compare touch phases
// set the rule explicitly. The script parser is also tested alone, without an engine, and the last
// fixture follows a replayed tap through to a button's click count.
constexpr float kFrame = 1.f / 60.f;
using P = TouchPhase;

struct Injected {
    TouchPhase phase;
    Vec2 position;
};

// One frame of a table: what is fed before it, and what each rule reads in it (nothing = no pointer).
struct FrameCase {
    // The whole list arrives before a single frame; an empty list means the pointer carries over
    // from the row before.
    std::vector<Injected> feed;
    std::optional<TouchPhase> touchRule;
    std::optional<TouchPhase> mouseRule;
    Vec2 position;
};

// Keeps a missing pointer as nullopt, so it compares equal to an empty cell of the table instead
// of being dereferenced.
std::optional<TouchPhase> PhaseOf(const std::optional<Touch>& touch) {
    return touch ? std::optional(touch->phase) : std::nullopt;
}

// An engine without a renderer has the reference-size letterbox (720x1280, scale 1).
class InputTest : public ::testing::Test {
protected:
    Engine engine;
    // Must stay below engine: members are initialised in the order they are declared, and this
    // initialiser already calls the engine.
    Input& input = engine.AddSystem(std::make_unique<Input>(false));
};

TEST_F(InputTest, PhasesByTheTouchRuleAndTheMouseRule) {
    // The rows run in order on one Input, so each starts from the state the last one left. Row 2
    // is Stationary only because row 1 pressed, and the two moves of row 3 come out as one Moved
    // at the later position, (110, 210). Inserting or moving a row changes what the following ones
    // should expect.
    const std::vector<FrameCase> frames = {
        {{{P::Began, {100, 200}}}, P::Began, P::Began, {100, 200}},
        {{}, P::Stationary, P::Moved, {100, 200}},  // a held mouse button reports moved every frame
        {{{P::Moved, {105, 205}}, {P::Moved, {110, 210}}}, P::Moved, P::Moved, {110, 210}},
        {{}, P::Stationary, P::Moved, {110, 210}},
        {{{P::Ended, {120, 220}}}, P::Ended, P::Ended, {120, 220}},
        {{}, std::nullopt, std::nullopt, {}},
        {{{P::Moved, {300, 300}}}, std::nullopt, std::nullopt, {}},  // a move with nothing held is nothing
        // A tap inside one frame: the release waits a frame, so neither half is lost.
        {{{P::Began, {50, 60}}, {P::Moved, {55, 65}}, {P::Ended, {55, 65}}}, P::Began, P::Began, {55, 65}},
        {{}, P::Ended, P::Ended, {55, 65}},
        {{{P::Began, {10, 20}}}, P::Began, P::Began, {10, 20}},
        // A cancel is no lift under either rule (the mouse view's GetMouseButtonUp still reports it).
        {{{P::Canceled, {10, 20}}}, P::Canceled, P::Canceled, {10, 20}},
        {{}, std::nullopt, std::nullopt, {}},
    };
    for (size_t i = 0; i < frames.size(); ++i) {
        SCOPED_TRACE("frame " + std::to_string(i + 1));
        for (const Injected& event : frames[i].feed) input.InjectPointer(event.phase, event.position);
        engine.Frame(kFrame);
        // The rule is switched after the frame has run, so both readings come from the same
        // pointer state and differ only in how a held, unmoved pointer is reported.
        input.SetMouseRule(false);
        EXPECT_EQ(PhaseOf(input.Pointer()), frames[i].touchRule);
        EXPECT_EQ(input.TouchCount(), frames[i].touchRule ? 1 : 0);
        input.SetMouseRule(true);
        EXPECT_EQ(PhaseOf(input.Pointer()), frames[i].mouseRule);
        if (frames[i].touchRule) {
            EXPECT_EQ(input.GetTouch(0).position, frames[i].position);
            // The mouse view is compared with the touch phase. For the tap in row 8 that means
            // down and held on its own frame, then up and no longer held on the next.
            EXPECT_EQ(input.GetMouseButtonDown(0), frames[i].touchRule == P::Began);
            EXPECT_EQ(input.GetMouseButtonUp(0), frames[i].touchRule == P::Ended || frames[i].touchRule == P::Canceled);
            EXPECT_EQ(input.GetMouseButton(0), frames[i].touchRule != P::Ended && frames[i].touchRule != P::Canceled);
        }
    }
}

// Stores the frame number with each call, so a test can check when a pause arrived as well as that
// it did.
class PauseRecorder : public Component {
public:
    std::vector<std::pair<int, bool>> pauses;  // frame, paused
    void OnApplicationPause(bool paused) override { pauses.emplace_back(Time::FrameCount(), paused); }
};

TEST_F(InputTest, ReplayEventsFireOnTheirFramesAndAPauseCancelsTheHeldTouch) {
    auto& recorder = *engine.CreateObject("Recorder")->AddComponent<PauseRecorder>();
    input.SetMouseRule(false);
    // The parser lets the touch count as held across the pause, so the up on frame 8 is a valid
    // line although the pause has already cancelled the touch by then. Frame 8 therefore has no
    // pointer, and the down on frame 9 gives Began, not Moved.
    input.SetReplay(
        ParseReplayScript("# a drag with a pause in it\n"
                          "2 down 100 100\n"
                          "4 move 150 120\n"
                          "\n"
                          "5 pause\n"
                          "7 resume\n"
                          "8 up 150 120\n"
                          "9 down 200 200\n",
                          "drag.txt"));
    std::vector<std::optional<TouchPhase>> seen;
    for (int frame = 1; frame <= 9; ++frame) {
        engine.Frame(kFrame);
        seen.push_back(PhaseOf(input.Pointer()));
    }
    // The pause takes the finger away (Canceled in its frame); its lift after the resume is nothing, and
    // the next touch begins afresh.
    const std::vector<std::optional<TouchPhase>> expected = {std::nullopt, P::Began,     P::Stationary,
                                                             P::Moved,     P::Canceled,  std::nullopt,
                                                             std::nullopt, std::nullopt, P::Began};
    EXPECT_EQ(seen, expected);
    // Components hear of the pause and the resume on the very frames the script names, 5 and 7.
    EXPECT_EQ(recorder.pauses, (std::vector<std::pair<int, bool>>{{5, true}, {7, false}}));
    EXPECT_TRUE(input.ReplayFinished());
}

TEST(ReplayScriptTest, MalformedLinesNameTheFileAndLine) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"1 down 10 10\nabc up 10 10\n", "s.txt:2: frame 'abc' is not a whole number"},
        {"0 down 10 10\n", "s.txt:1: frame 0: frames count from 1"},
        {"5 down 10 10\n3 up 10 10\n", "s.txt:2: frame 3 comes before frame 5 of an earlier line"},
        {"# comment\n\n1 tap 10 10\n",
         "s.txt:3: unknown event 'tap' (expected down, move, up, cancel, pause, resume or back)"},
        {"7\n", "s.txt:1: expected 'FRAME down|move|up|cancel X Y' or 'FRAME pause|resume|back'"},
        {"1 down 10\n", "s.txt:1: down needs a position X Y"},
        {"1 down 10 10 10\n", "s.txt:1: unexpected '10' after the position"},
        {"1 down ten 10\n", "s.txt:1: X 'ten' is not a number"},
        {"1 down 10 1281\n", "s.txt:1: Y 1281 is outside the screen (0 to 1280)"},
        {"1 down -1 10\n", "s.txt:1: X -1 is outside the screen (0 to 720)"},
        {"1 pause 10 10\n", "s.txt:1: pause takes no position"},
        {"1 move 10 10\n", "s.txt:1: move with no touch held"},
        {"1 down 10 10\n2 up 10 10\n3 cancel 10 10\n", "s.txt:3: cancel with no touch held"},
        {"1 down 10 10\n2 down 20 20\n", "s.txt:2: down while a touch is held (down on line 1)"},
    };
    for (const auto& [script, message] : cases) {
        SCOPED_TRACE(script);
        try {
            ParseReplayScript(script, "s.txt");
            // Reached only if the parser accepted the script; it records a failure without ending
            // the loop, so the remaining cases still run.
            ADD_FAILURE() << "no error";
        } catch (const ContentError& e) {
            EXPECT_EQ(std::string(e.what()), message);
        }
    }
}

TEST(ReplayScriptTest, ReadsEveryKindWithWindowsLineEnds) {
    using K = ReplayEvent::Kind;
    // Covers input the parser must accept: a carriage return before the line feed, an indented
    // comment, two events on the same frame, and a last line without a line end. The positions 0,
    // 1280 and 720 lie exactly on the screen's edges, which shows that the limits are inclusive.
    auto events = ParseReplayScript(
        "3 down 0 1280\r\n3 move 720 0.5\r\n  # indented comment\r\n4 cancel 1.5 2\r\n"
        "9 pause\r\n9 resume\r\n10 back",
        "s");
    // Stops the test on a wrong count, since the loop below indexes events by the size of the
    // expected list.
    ASSERT_EQ(events.size(), 6u);
    const std::vector<std::pair<int, K>> expected = {{3, K::Down},  {3, K::Move},   {4, K::Cancel},
                                                     {9, K::Pause}, {9, K::Resume}, {10, K::Back}};
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(events[i].frame, expected[i].first);
        EXPECT_EQ(events[i].kind, expected[i].second);
    }
    EXPECT_EQ(events[0].position, Vec2(0, 1280));
    EXPECT_EQ(events[1].position, Vec2(720, 0.5f));
}

// ---- SDL's own events ----

SDL_Event MouseButton(Uint32 type, SDL_Window* window, int x, int y, Uint32 which = 0) {
    SDL_Event event{};
    event.type = type;
    event.button.windowID = SDL_GetWindowID(window);
    // SDL puts SDL_TOUCH_MOUSEID here on mouse events it makes from touches; the default 0 stands
    // for an ordinary mouse.
    event.button.which = which;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.x = x;
    event.button.y = y;
    return event;
}

// Finger positions are fractions of the window from 0 to 1, not pixels as for the mouse.
SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y) {
    SDL_Event event{};
    event.type = type;
    event.tfinger.fingerId = finger;
    event.tfinger.x = x;
    event.tfinger.y = y;
    return event;
}

SDL_Event WindowEvent(SDL_Window* window, Uint8 what) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.windowID = SDL_GetWindowID(window);
    event.window.event = what;
    return event;
}

class InputSdlTest : public ::testing::Test {
protected:
    void SetUp() override {
        // SDL chooses its video driver during initialisation, so the hint has to be set before
        // SDL_Init; the dummy driver needs no display.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
        window = SDL_CreateWindow("input", 0, 0, 360, 640, SDL_WINDOW_HIDDEN);
        ASSERT_NE(window, nullptr) << SDL_GetError();
        // The engine has no renderer, so its drawable is the reference size: a high-DPI drawable, twice the window.
        input.SetMouseRule(false);
    }
    void TearDown() override {
        SDL_DestroyWindow(window);
        SDL_Quit();
    }
    // SDL_PushEvent copies each event into the queue, so the local vector may go once the frame
    // has read them.
    std::optional<Touch> FrameAfter(std::vector<SDL_Event> events) {
        for (SDL_Event& event : events) SDL_PushEvent(&event);
        engine.Frame(kFrame);
        return input.Pointer();
    }

    SDL_Window* window = nullptr;
    Engine engine;
    // Built with the fixture, before SetUp starts SDL, and destroyed after TearDown has shut it
    // down.
    Input& input = engine.AddSystem(std::make_unique<Input>(true));
};

TEST_F(InputSdlTest, MouseInWindowPixelsAndTheFirstFingerBecomeThePointer) {
    // Window pixels are doubled on the way to the 720x1280 drawable: (50, 100) in the 360x640
    // window becomes (100, 200).
    auto touch = FrameAfter({MouseButton(SDL_MOUSEBUTTONDOWN, window, 50, 100)});
    ASSERT_TRUE(touch);
    EXPECT_EQ(touch->phase, P::Began);
    EXPECT_EQ(touch->position, Vec2(100, 200));

    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.windowID = SDL_GetWindowID(window);
    motion.motion.state = SDL_BUTTON_LMASK;
    motion.motion.x = 60;
    motion.motion.y = 110;
    touch = FrameAfter({motion});
    EXPECT_EQ(touch->phase, P::Moved);
    EXPECT_EQ(touch->position, Vec2(120, 220));

    // SDL's mouse copy of a touch is not a second source.
    touch = FrameAfter({MouseButton(SDL_MOUSEBUTTONUP, window, 60, 110, SDL_TOUCH_MOUSEID)});
    // Stationary shows that the copied button-up did not release the pointer; the same event from
    // the real mouse ends it on the next frame.
    EXPECT_EQ(touch->phase, P::Stationary);
    touch = FrameAfter({MouseButton(SDL_MOUSEBUTTONUP, window, 60, 110)});
    EXPECT_EQ(touch->phase, P::Ended);

    // Both fingers land within one frame, and the first becomes the pointer: 0.5 of 720 is 360 and
    // 0.25 of 1280 is 320. Finger 8 would have given (72, 128).
    touch = FrameAfter({Finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f), Finger(SDL_FINGERDOWN, 8, 0.1f, 0.1f)});
    EXPECT_EQ(touch->phase, P::Began);
    EXPECT_EQ(touch->position, Vec2(360, 320));
    touch = FrameAfter({Finger(SDL_FINGERMOTION, 8, 0.2f, 0.2f), Finger(SDL_FINGERUP, 8, 0.2f, 0.2f)});
    EXPECT_EQ(touch->phase, P::Stationary);  // the second finger is ignored
    touch = FrameAfter({Finger(SDL_FINGERUP, 7, 0.5f, 0.5f)});
    EXPECT_EQ(touch->phase, P::Ended);
    EXPECT_EQ(touch->position, Vec2(360, 640));
}

TEST_F(InputSdlTest, MinimiseRestoreAndQuitReachTheEngine) {
    FrameAfter({WindowEvent(window, SDL_WINDOWEVENT_MINIMIZED)});
    EXPECT_TRUE(engine.IsApplicationPaused());
    FrameAfter({WindowEvent(window, SDL_WINDOWEVENT_RESTORED)});
    EXPECT_FALSE(engine.IsApplicationPaused());
    // Mobile systems report leaving and returning to the app with these two events instead of
    // window events; they must pause and resume the engine in the same way.
    SDL_Event background{};
    background.type = SDL_APP_WILLENTERBACKGROUND;
    FrameAfter({background});
    EXPECT_TRUE(engine.IsApplicationPaused());
    SDL_Event foreground{};
    foreground.type = SDL_APP_DIDENTERFOREGROUND;
    FrameAfter({foreground});
    EXPECT_FALSE(engine.IsApplicationPaused());
    // Checked before the quit event is sent, so the true below can come only from that event and
    // not from the pauses before it.
    EXPECT_FALSE(engine.QuitRequested());
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    FrameAfter({quit});
    EXPECT_TRUE(engine.QuitRequested());
}

TEST_F(InputSdlTest, EscapeAndAndroidsBackKeyAreTheBackKeyForOneFrame) {
    auto key = [](SDL_Keycode sym, Uint8 repeat = 0) {
        SDL_Event event{};
        event.type = SDL_KEYDOWN;
        event.key.keysym.sym = sym;
        event.key.repeat = repeat;
        return event;
    };
    for (SDL_Keycode sym : {SDLK_ESCAPE, SDLK_AC_BACK}) {
        FrameAfter({key(sym)});
        EXPECT_TRUE(input.BackPressed()) << SDL_GetKeyName(sym);
        FrameAfter({});
        EXPECT_FALSE(input.BackPressed()) << "one frame only";
    }
    FrameAfter({key(SDLK_ESCAPE, 1), key(SDLK_SPACE)});
    EXPECT_FALSE(input.BackPressed()) << "a held key's repeats and other keys are not the back key";
}

// ---- A replayed tap on a real button ----

const char* kButtonScene = R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Ok", "transform": {"position": [0, 0, 0]},
     "components": [{"type": "Image", "_size": [200, 100]}, {"type": "Button"}]}]}]})";

class ReplayButtonTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The component types must be registered before the scene is loaded, because the JSON
        // names them only by their type strings.
        RegisterUiComponents();
        engine.AddSystem(std::make_unique<UiSystem>());
        for (auto& root : SceneLoader::LoadDocument(nlohmann::json::parse(kButtonScene), "buttons.json"))
            engine.AddTree(root, engine.ActiveScene(), nullptr);
        button = engine.ActiveScene().Find("Canvas/Ok")->GetComponent<Button>();
        // A fatal failure in SetUp keeps the test body from running, so ClicksAfter never meets a
        // null button.
        ASSERT_NE(button, nullptr);
        input.SetMouseRule(false);
    }
    // The caller passes enough frames to go past the script's last event. No frame has run before
    // the script is set, so its frame 1 is the loop's first pass, and the returned count covers
    // the whole test.
    long ClicksAfter(const std::string& script, int frames) {
        input.SetReplay(ParseReplayScript(script, "tap.txt"));
        for (int i = 0; i < frames; ++i) engine.Frame(kFrame);
        return button->OnClick().Count();
    }

    Engine engine;
    Input& input = engine.AddSystem(std::make_unique<Input>(false));
    Button* button = nullptr;
};

// The button covers x 260 to 460 and y 590 to 690, so the move to (380, 650) stays on it, and a
// press that slides a little still counts as one click.
TEST_F(ReplayButtonTest, ATapOnTheButtonClicksItOnce) {
    // The button is 200x100 at the centre of the screen (360, 640).
    EXPECT_EQ(ClicksAfter("2 down 360 640\n4 move 380 650\n6 up 380 650\n", 8), 1);
}

// The first press is lifted at y 900, outside the button's 590 to 690. The second never leaves the
// button but ends in a cancel, so being over the button at the end is not enough for a click.
TEST_F(ReplayButtonTest, APressThatLeavesTheButtonOrIsCanceledDoesNotClick) {
    EXPECT_EQ(ClicksAfter("2 down 360 640\n3 move 360 900\n4 up 360 900\n"
                          "6 down 360 640\n7 cancel 360 640\n",
                          9),
              0);
}

}  // namespace
