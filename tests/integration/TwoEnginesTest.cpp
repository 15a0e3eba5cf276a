// Engines own their state: two engines in one process, each with its own systems and scene, run their
// frames side by side without one seeing the other's objects, time, waits, touches, bodies, screen size or
// background jobs. And the systems walk only what is enabled in a live scene, never a template.

#include "platform/BackgroundJobs.h"
#include "platform/Database.h"
#include "platform/Engine.h"
#include "platform/PreferenceStore.h"
#include "platform/SaveDatabase.h"
#include "platform/SaveTransaction.h"
#include "platform/SceneLoader.h"
#include "platform/Screen.h"
#include "platform/Settings.h"
#include "platform/Task.h"
#include "platform/Time.h"
#include "platform/input/Input.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderComponents.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/services/AnalyticsOutbox.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiComponents.h"
#include "platform/ui/UiSystem.h"

#include "support/FakeAdNetwork.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <thread>

namespace {

constexpr float kFrame = 1.f / 60;

// Checks, from inside its engine's frames, that the static facades reach that engine, and counts the
// frames its Update and its coroutine see.
class EngineProbe : public Component {
public:
    void Start() override { CountWaits().Forget(); }
    void Update() override {
        ++updates;
        Engine& own = *GetEngine();
        if (&Engine::Current() != &own) ++facadeMisses;
        if (Input::Current() != own.GetSystem<Input>()) ++facadeMisses;
        if (PhysicsWorld::Current() != own.GetSystem<PhysicsWorld>()) ++facadeMisses;
        if (Camera::Main() != own.GetSystem<Renderer>()->MainCamera()) ++facadeMisses;
        if (Time::FrameCount() != own.FrameCount()) ++facadeMisses;
        // A service interface finds the implementation its own engine installed.
        if (own.GetSystem<AdNetwork>() != own.GetSystem<FakeAdNetwork>()) ++facadeMisses;
        // The screen is the own renderer's window.
        if (Screen::DrawableWidth() != own.GetSystem<Renderer>()->GetLetterbox().DrawableWidth()) ++facadeMisses;
    }

    int updates = 0;
    int resumes = 0;
    int facadeMisses = 0;

private:
    Task<void> CountWaits() {
        for (;;) {
            co_await NextFrame(DestroyToken());
            ++resumes;
        }
    }
};

// One engine with the game's kinds of systems, drawing into a window of the given size, and a small
// scene: a camera, a sprite, a falling ball, a canvas with an image over the top left quarter and a label
// at the bottom, and a probe.
struct World {
    explicit World(int windowWidth = 450, int windowHeight = 800) {
        input = &engine.AddSystem(std::make_unique<Input>(false));
        input->SetMouseRule(false);
        ui = &engine.AddSystem(std::make_unique<UiSystem>());
        physics = &engine.AddSystem(std::make_unique<PhysicsWorld>(Vec2{0, -10}));
        RendererOptions rendering;
        rendering.headless = true;
        rendering.contentFolder = PINROPE_CONTENT_DIR;
        rendering.windowWidth = windowWidth;
        rendering.windowHeight = windowHeight;
        renderer = &engine.AddSystem(std::make_unique<Renderer>(rendering));
        engine.AddSystem(std::make_unique<FakeAdNetwork>());

        GameObject* cameraObject = engine.CreateObject("Main Camera");
        cameraObject->SetTag("MainCamera");
        cameraObject->SetPosition({0, 0, -10});
        camera = cameraObject->AddComponent<Camera>();
        sprite = engine.CreateObject("Pin")->AddComponent<SpriteRenderer>();
        sprite->SetSprite("sprites/pin.svg");
        GameObject* ballObject = engine.CreateObject("Ball");
        ball = ballObject->AddComponent<Rigidbody2D>();
        ballObject->AddComponent<CircleCollider2D>();
        GameObject* canvasObject = engine.CreateObject("Canvas");
        canvas = canvasObject->AddComponent<Canvas>();
        auto* image = engine.CreateObject("Panel", canvasObject)->AddComponent<Image>();
        image->SetSize({360, 640});
        image->SetAnchor({0, 0});
        image->Object().SetLocalPosition({180, 320, 0});
        label = engine.CreateObject("Label", canvasObject)->AddComponent<Text>();
        label->SetText("own screen");
        label->SetAnchor({0, 0});
        label->SetSize({300, 60});
        label->Object().SetLocalPosition({360, 1200, 0});
        probe = engine.CreateObject("Probe")->AddComponent<EngineProbe>();
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) engine.Frame(kFrame);
    }

    Engine engine;
    Input* input = nullptr;
    UiSystem* ui = nullptr;
    PhysicsWorld* physics = nullptr;
    Renderer* renderer = nullptr;
    Camera* camera = nullptr;
    SpriteRenderer* sprite = nullptr;
    Rigidbody2D* ball = nullptr;
    Canvas* canvas = nullptr;
    Text* label = nullptr;
    EngineProbe* probe = nullptr;
};

// Saves every frame as a game event does: a transaction on its own engine's save.db holding a preference
// written through the static facade and an analytics row of its engine's outbox.
class SaveProbe : public Component {
public:
    void Update() override {
        SaveDatabase& own = SaveDatabase::For(GetEngine());
        SaveTransaction save(own);
        ++frames;
        PreferenceStore::Current().SetInt("frames", frames);
        GetEngine()->GetSystem<AnalyticsOutbox>()->LogEvent("Frame" + std::to_string(frames));
        if (!own.InTransaction() || (other && other->InTransaction() != otherHeld)) ++depthMisses;
    }

    // The other engine's save.db, and whether the test holds a transaction open on it.
    SaveDatabase* other = nullptr;
    bool otherHeld = false;
    int frames = 0;
    int depthMisses = 0;
};

// Reads, from inside its engine's frames, a setting through its engine and through the static facade.
class SettingsProbe : public Component {
public:
    void Update() override {
        seen = Settings::Of(GetEngine()).String("/title", "(none)");
        if (Settings::Current().String("/title", "(none)") != seen) ++facadeMisses;
    }

    std::string seen;
    int facadeMisses = 0;
};

// What another connection (a later run) finds in a save.db: the stored frame count and the analytics rows.
struct Stored {
    int64_t frames = -1;
    int64_t rows = -1;
};
Stored ReadStored(const std::string& dataDir) {
    Database db(dataDir + "/" + SaveDatabase::kFileName);
    Stored stored;
    auto frames = db.Query("SELECT value FROM prefs WHERE key = 'frames'");
    if (!frames.empty()) stored.frames = std::get<int64_t>(frames[0][0]);
    stored.rows = std::get<int64_t>(db.Query("SELECT count(*) FROM analytics")[0][0]);
    return stored;
}

// Free fall from rest under gravity 10 for the physics steps that `engine` ran.
float FallSpeedAfter(const Engine& engine) {
    return 10.f * static_cast<float>(engine.GameTime());
}

}  // namespace

TEST(TwoEnginesTest, RunSideBySideEachWithItsOwnSystemsSceneTimeAndWaits) {
    auto first = std::make_unique<World>(450, 800);
    auto second = std::make_unique<World>(900, 1600);

    // Each system lists its own engine's components only.
    EXPECT_EQ(first->renderer->Drawables(), (std::vector<Drawable*>{first->sprite}));
    EXPECT_EQ(second->renderer->Drawables(), (std::vector<Drawable*>{second->sprite}));
    EXPECT_EQ(first->renderer->MainCamera(), first->camera);
    EXPECT_EQ(second->renderer->MainCamera(), second->camera);
    EXPECT_EQ(first->ui->CanvasesInDrawOrder(), (std::vector<Canvas*>{first->canvas}));
    EXPECT_EQ(second->ui->CanvasesInDrawOrder(), (std::vector<Canvas*>{second->canvas}));

    // A touch on the first engine's panel belongs to the first engine alone.
    first->input->InjectPointer(TouchPhase::Began, {100, 100});
    for (int i = 0; i < 10; ++i) {
        first->Frames(3);
        second->Frames(1);
    }
    EXPECT_EQ(first->ui->Owner(), UiSystem::TouchOwner::Widget);
    EXPECT_EQ(second->ui->Owner(), UiSystem::TouchOwner::None);
    EXPECT_EQ(second->input->TouchCount(), 0);

    EXPECT_EQ(first->engine.FrameCount(), 30);
    EXPECT_EQ(second->engine.FrameCount(), 10);
    EXPECT_EQ(first->probe->updates, 30);
    EXPECT_EQ(second->probe->updates, 10);
    // A wait resumes on the frames of the engine it began in (first polled the frame after Start).
    EXPECT_EQ(first->probe->resumes, 29);
    EXPECT_EQ(second->probe->resumes, 9);
    EXPECT_EQ(first->probe->facadeMisses, 0);
    EXPECT_EQ(second->probe->facadeMisses, 0);
    // Each ball falls in its own world, for its own engine's steps.
    EXPECT_NEAR(-first->ball->Velocity().y, FallSpeedAfter(first->engine), 0.25f);
    EXPECT_NEAR(-second->ball->Velocity().y, FallSpeedAfter(second->engine), 0.25f);
    EXPECT_LT(first->ball->Position().y, second->ball->Position().y);
    // Each screen is its own renderer's window, and a widget is laid out for its own engine's screen,
    // whichever engine rendered last.
    EXPECT_FLOAT_EQ(first->renderer->GetLetterbox().Scale(), 0.625f);
    EXPECT_FLOAT_EQ(second->renderer->GetLetterbox().Scale(), 1.25f);
    EXPECT_FLOAT_EQ(first->label->DrawablePixelsPerReference(), 0.625f);
    EXPECT_FLOAT_EQ(second->label->DrawablePixelsPerReference(), 1.25f);

    // The first engine goes on alone once the second is gone.
    second.reset();
    first->Frames(5);
    EXPECT_EQ(first->probe->updates, 35);
    EXPECT_EQ(first->probe->resumes, 34);
    EXPECT_EQ(first->probe->facadeMisses, 0);
    EXPECT_NEAR(-first->ball->Velocity().y, FallSpeedAfter(first->engine), 0.25f);
}

// A service's background work runs as its own engine's mode says: a fixed-frame engine runs it on its
// own next frame (never on another engine's), a real-time engine beside it on a thread.
TEST(TwoEnginesTest, EachEngineRunsItsBackgroundJobsTheWayItsOwnModeSays) {
    Engine fixedFrames;
    fixedFrames.SetBackgroundJobsOnFrameLoop(true);
    Engine realTime;  // the default, and the current one outside any frame: the newest alive
    std::thread::id ranOnFixed, ranOnRealTime;
    int fixedFrame = 0;
    const Engine* fixedRanIn = nullptr;
    BackgroundJobs fixedJobs, realTimeJobs;
    fixedJobs.Start(&fixedFrames, [&] {
        ranOnFixed = std::this_thread::get_id();
        fixedFrame = fixedFrames.FrameCount();
        fixedRanIn = &Engine::Current();
    });
    realTimeJobs.Start(&realTime, [&] { ranOnRealTime = std::this_thread::get_id(); });

    realTime.Frame(kFrame);
    realTime.Frame(kFrame);
    realTimeJobs.WaitAll();
    EXPECT_EQ(fixedFrame, 0) << "another engine's frames do not run a fixed-frame engine's job";
    EXPECT_NE(ranOnRealTime, std::this_thread::get_id()) << "a real-time engine's job runs on a thread";

    fixedFrames.Frame(kFrame);
    EXPECT_EQ(fixedFrame, 1);
    EXPECT_EQ(fixedRanIn, &fixedFrames);
    EXPECT_EQ(ranOnFixed, std::this_thread::get_id()) << "a fixed-frame engine's job runs on its frame loop";
}

TEST(TwoEnginesTest, SystemsListOnlyWhatIsEnabledInALiveSceneNeverATemplate) {
    World world;
    RegisterRenderComponents();
    RegisterUiComponents();
    // A template in the asset scene, as a stage file is kept until its stage starts.
    auto roots = SceneLoader::LoadDocument(nlohmann::json::parse(R"({"objects": [
      {"name": "Stage", "children": [
        {"name": "Goal", "components": [{"type": "SpriteRenderer", "_sprite": "sprites/pin.svg"}]},
        {"name": "Hud", "components": [{"type": "Canvas"}]}]}]})"),
                                           "stage.json");
    world.engine.AddTree(roots.front(), world.engine.AssetScene(), nullptr);
    GameObject* stageTemplate = roots.front().get();
    world.Frames(1);
    EXPECT_EQ(world.renderer->Drawables().size(), 1u);
    EXPECT_EQ(world.ui->CanvasesInDrawOrder().size(), 1u);

    // Its instance in the scene is listed while it is active.
    GameObject* stage = world.engine.Instantiate(*stageTemplate);
    auto* goal = stage->Find("Goal")->GetComponent<SpriteRenderer>();
    auto* hud = stage->Find("Hud")->GetComponent<Canvas>();
    EXPECT_EQ(world.renderer->Drawables(), (std::vector<Drawable*>{world.sprite, goal}));
    EXPECT_EQ(world.ui->CanvasesInDrawOrder(), (std::vector<Canvas*>{world.canvas, hud}));
    stage->SetActive(false);
    EXPECT_EQ(world.renderer->Drawables(), (std::vector<Drawable*>{world.sprite}));
    EXPECT_EQ(world.ui->CanvasesInDrawOrder(), (std::vector<Canvas*>{world.canvas}));
    stage->SetActive(true);
    goal->SetEnabled(false);
    EXPECT_EQ(world.renderer->Drawables(), (std::vector<Drawable*>{world.sprite}));
    goal->SetEnabled(true);
    EXPECT_EQ(world.renderer->Drawables(), (std::vector<Drawable*>{world.sprite, goal}));
    world.engine.Destroy(stage);
    world.Frames(1);
    EXPECT_EQ(world.renderer->Drawables(), (std::vector<Drawable*>{world.sprite}));
    EXPECT_EQ(world.ui->CanvasesInDrawOrder(), (std::vector<Canvas*>{world.canvas}));
}

TEST(TwoEnginesTest, EachWritesItsOwnSaveDatabaseWithItsOwnTransactionDepth) {
    TempFolder data;
    const std::string firstDir = data.File("first"), secondDir = data.File("second");
    Engine first, second;
    SaveDatabase& firstSave = first.AddFoundationSystem(std::make_unique<SaveDatabase>(firstDir));
    SaveDatabase& secondSave = second.AddFoundationSystem(std::make_unique<SaveDatabase>(secondDir));
    first.AddSystem(std::make_unique<AnalyticsOutbox>());
    second.AddSystem(std::make_unique<AnalyticsOutbox>());
    SaveProbe* firstProbe = first.CreateObject("Saver")->AddComponent<SaveProbe>();
    SaveProbe* secondProbe = second.CreateObject("Saver")->AddComponent<SaveProbe>();
    firstProbe->other = &secondSave;
    secondProbe->other = &firstSave;

    for (int i = 0; i < 5; ++i) {
        first.Frame(kFrame);
        if (i < 2) second.Frame(kFrame);
    }
    EXPECT_EQ(ReadStored(firstDir).frames, 5);
    EXPECT_EQ(ReadStored(firstDir).rows, 5);
    EXPECT_EQ(ReadStored(secondDir).frames, 2);
    EXPECT_EQ(ReadStored(secondDir).rows, 2);

    {
        // An event open on the first file holds the first engine's writes only: the second engine's frame
        // commits at once.
        SaveTransaction held(firstSave);
        secondProbe->otherHeld = true;
        first.Frame(kFrame);
        second.Frame(kFrame);
        EXPECT_TRUE(firstSave.InTransaction());
        EXPECT_EQ(ReadStored(firstDir).frames, 5);
        EXPECT_EQ(ReadStored(firstDir).rows, 5);
        EXPECT_EQ(ReadStored(secondDir).frames, 3);
        EXPECT_EQ(ReadStored(secondDir).rows, 3);
        EXPECT_FALSE(secondSave.InTransaction());
    }
    EXPECT_FALSE(firstSave.InTransaction());
    EXPECT_EQ(ReadStored(firstDir).frames, 6);
    EXPECT_EQ(ReadStored(firstDir).rows, 6);
    EXPECT_EQ(firstSave.Prefs().GetInt("frames"), 6);
    EXPECT_EQ(secondSave.Prefs().GetInt("frames"), 3);
    EXPECT_EQ(firstProbe->depthMisses, 0);
    EXPECT_EQ(secondProbe->depthMisses, 0);
}

TEST(TwoEnginesTest, EachReadsItsOwnSettings) {
    Engine first, second;  // the second is the newest: current whenever neither runs
    Settings& firstSettings = first.AddFoundationSystem(
        std::make_unique<Settings>(nlohmann::json{{"title", "first"}, {"physics", {{"gravity", {0, -5}}}}}));
    second.AddFoundationSystem(std::make_unique<Settings>(nlohmann::json{{"physics", {{"gravity", {0, -20}}}}}));
    // Each world takes its gravity from its own engine's settings, though the other engine is current.
    PhysicsWorld& firstWorld = first.AddSystem(std::make_unique<PhysicsWorld>());
    PhysicsWorld& secondWorld = second.AddSystem(std::make_unique<PhysicsWorld>());
    EXPECT_EQ(firstWorld.Gravity(), (Vec2{0, -5}));
    EXPECT_EQ(secondWorld.Gravity(), (Vec2{0, -20}));

    SettingsProbe* firstProbe = first.CreateObject("Reader")->AddComponent<SettingsProbe>();
    SettingsProbe* secondProbe = second.CreateObject("Reader")->AddComponent<SettingsProbe>();
    first.Frame(kFrame);
    second.Frame(kFrame);
    EXPECT_EQ(firstProbe->seen, "first");
    EXPECT_EQ(secondProbe->seen, "(none)");

    // Settings given to one engine are not seen by the other.
    firstSettings.Replace({{"title", "changed"}});
    first.Frame(kFrame);
    second.Frame(kFrame);
    EXPECT_EQ(firstProbe->seen, "changed");
    EXPECT_EQ(secondProbe->seen, "(none)");
    EXPECT_EQ(firstProbe->facadeMisses, 0);
    EXPECT_EQ(secondProbe->facadeMisses, 0);
}
