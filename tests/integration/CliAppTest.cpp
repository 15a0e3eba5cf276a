// The app runner as main() uses it: a headless fixed-step run with a replay file and a screenshot, and
// start-up errors turned into exit codes.

#include "platform/App.h"
#include "platform/Engine.h"
#include "platform/SceneLoader.h"
#include "platform/Time.h"
#include "platform/render/RenderComponents.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiComponents.h"
#include "support/TempFolder.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <fstream>

namespace {

// Notes the last frame and its time, and the button's clicks as the engine ends (the button goes with it).
class RunProbe : public Component {
public:
    // The results live in statics because the scene and this component are gone once App::Run
    // returns. They outlast a run as well, so a test reads the values of the latest run that
    // booted the scene.
    static inline int lastFrame = 0;
    static inline float lastDelta = 0;
    static inline long clicks = -1;
    static inline int framesDrawn = -1;
    Ref<Button> button;
    void Update() override {
        lastFrame = Time::FrameCount();
        lastDelta = Time::DeltaTime();
        framesDrawn = Renderer::Current()->FramesDrawn();
    }
    // A click count of 0 means the button lived but was not pressed. -1 means the reference was
    // already empty at this point, or that no run has ended yet.
    void OnDestroy() override { clicks = button ? button->OnClick().Count() : -1; }
};

// Boot looks up "Counter" and "Canvas/Ok" by these names, so renaming an object here means
// changing the paths there too.
const char* kScene = R"({"objects": [
    {"name": "Counter"},
    {"name": "Camera", "components": [{"type": "Camera"}]},
    {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Ok", "components": [{"type": "Image", "_size": [200, 100]}, {"type": "Button"}]}]}]})";

// The stream is a temporary, so it is flushed and closed at the end of the statement and the file
// is complete before App opens it.
void Write(const std::string& path, const std::string& text) {
    std::ofstream(path) << text;
}

class CliAppTest : public ::testing::Test {
protected:
    // Each call gives a fresh set, so a test can change its copy freely. With 12 frames of 0.02 s,
    // a run covers 0.24 s of game time and does not depend on the speed of the machine.
    AppOptions Options() {
        AppOptions options;
        options.dataDir = folder.File("data");
        options.contentDir = PINROPE_CONTENT_DIR;
        options.headless = true;
        options.fixedDt = 0.02f;
        options.frames = 12;
        return options;
    }
    // Component types are registered before the document is loaded, because the JSON names them as
    // strings. The probe is added last, since both of its lookups need the tree to be in the
    // active scene already.
    static void Boot(Engine& engine) {
        RegisterRenderComponents();
        RegisterUiComponents();
        for (auto& root : SceneLoader::LoadDocument(nlohmann::json::parse(kScene), "scene.json"))
            engine.AddTree(root, engine.ActiveScene(), nullptr);
        auto* probe = engine.ActiveScene().Find("Counter")->AddComponent<RunProbe>();
        probe->button = engine.ActiveScene().Find("Canvas/Ok")->GetComponent<Button>();
    }
    TempFolder folder;
};

TEST_F(CliAppTest, AReplayedTapClicksAButtonAndTheRunStopsAfterItsFrames) {
    AppOptions options = Options();
    options.replayFile = folder.File("tap.replay");
    // Each line gives a frame, an action and a position. The press in frame 3 and the release in
    // frame 5 both fall inside the 12 frames, and the screenshot in frame 10 comes after the
    // click.
    Write(options.replayFile, "# tap the centre\n3 down 360 640\n5 up 360 640\n");
    options.screenshots[10] = folder.File("shot.png");
    App app(options);
    int exitCode = app.Run(Boot);
    EXPECT_EQ(exitCode, App::ExitOk);
    EXPECT_EQ(RunProbe::clicks, 1);
    EXPECT_EQ(RunProbe::lastFrame, 12);
    EXPECT_FLOAT_EQ(RunProbe::lastDelta, 0.02f);
    EXPECT_TRUE(std::ifstream(folder.File("shot.png")).good());
}

// Nobody sees a headless run's frames, so it draws only its screenshots, and they still show the state.
TEST_F(CliAppTest, AHeadlessRunDrawsOnlyItsScreenshotsUnlessAskedToDrawFrames) {
    for (bool drawFrames : {false, true}) {
        SCOPED_TRACE(drawFrames ? "drawing frames" : "screenshots only");
        AppOptions options = Options();
        options.drawFrames = drawFrames;
        options.screenshots[6] = folder.File("shot.png");
        App app(options);
        ASSERT_EQ(app.Run(Boot), App::ExitOk);
        // Seen in frame 12's update. Drawing frames: the first, and the one after the screenshot (which
        // drew over the picture on screen); the rest were unchanged.
        EXPECT_EQ(RunProbe::framesDrawn, drawFrames ? 2 : 0);
        SDL_Surface* shot = IMG_Load(folder.File("shot.png").c_str());
        ASSERT_NE(shot, nullptr);
        // The conversion gives every pixel 32 bits, so rows have no padding and one index can run
        // over width times height. The mask below drops the alpha byte, so opaque black does not
        // count as lit.
        SDL_Surface* pixels = SDL_ConvertSurfaceFormat(shot, SDL_PIXELFORMAT_ARGB8888, 0);
        int lit = 0;
        for (int i = 0; i < pixels->w * pixels->h; ++i)
            if ((static_cast<const Uint32*>(pixels->pixels)[i] & 0xffffff) != 0) ++lit;
        EXPECT_GT(lit, 1000) << "the button is in the picture";
        SDL_FreeSurface(pixels);
        SDL_FreeSurface(shot);
    }
}

TEST_F(CliAppTest, StartUpErrorsBecomeExitCodes) {
    // `change` spoils one thing in otherwise usable options, and may write the file that it points
    // them to. It has to run before App is built from them.
    struct Case {
        std::string what;
        std::function<void(AppOptions&)> change;
        int exitCode;
    };
    const std::vector<Case> cases = {
        {"a malformed replay line",
         [&](AppOptions& o) {
             o.replayFile = folder.File("bad.replay");
             // The second line has an action but no position, which makes the whole replay
             // unusable even though the first line is well formed.
             Write(o.replayFile, "1 down 10 10\n1 up\n");
         },
         App::ExitBadContent},
        {"a settings file that is not JSON",
         [&](AppOptions& o) {
             o.settingsFile = folder.File("bad.json");
             Write(o.settingsFile, "{");
         },
         App::ExitBadContent},
        {"a content folder without settings", [&](AppOptions& o) { o.contentDir = folder.File("nothing"); },
         App::ExitBadContent},
        {"a log file that cannot be opened",
         [&](AppOptions& o) {
             // A regular file stands where the log path needs a folder, so the open fails whatever
             // the user's permissions are. This gives the general failure code, because the fault
             // is not in the content.
             Write(folder.File("plain"), "a file, not a folder");
             o.logFile = folder.File("plain/log.txt");
         },
         App::ExitFailure},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AppOptions options = Options();
        c.change(options);
        App app(options);
        // The flag stays false only if Run returns before it calls the boot function, which shows
        // that these errors are met before any scene is built.
        bool booted = false;
        EXPECT_EQ(app.Run([&](Engine&) { booted = true; }), c.exitCode);
        EXPECT_FALSE(booted);
    }
}

TEST_F(CliAppTest, ABootThatFailsOnContentExitsWithTheContentCode) {
    App app(Options());
    // Here the boot function itself meets the error, and Run still returns a code instead of
    // letting the exception reach the caller.
    int exitCode = app.Run([](Engine& engine) { engine.LoadScene("Main", "no/such/scene.json"); });
    EXPECT_EQ(exitCode, App::ExitBadContent);
}

// A sprite is read when content names it, so a run that draws nothing still stops on a bad one.
TEST_F(CliAppTest, ASpriteOutsideTheContentStopsAHeadlessRunThatDrawsNothing) {
    App app(Options());
    int exitCode = app.Run([](Engine& engine) {
        RegisterUiComponents();
        // The options ask for no screenshot, so drawing cannot be what finds the bad path. The
        // error has to come from loading the scene or from running its frames.
        const char* scene = R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
            {"name": "Bad", "components": [{"type": "Image", "_sprite": "../../etc/passwd"}]}]}]})";
        for (auto& root : SceneLoader::LoadDocument(nlohmann::json::parse(scene), "scene.json"))
            engine.AddTree(root, engine.ActiveScene(), nullptr);
    });
    EXPECT_EQ(exitCode, App::ExitBadContent);
}

}  // namespace
