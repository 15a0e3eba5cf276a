// Bad content never plays on quietly: a content error found by a callback or a task ends the frame with
// that error, a required reference is reported at load time, an absent reference throws a named error
// instead of crashing, and a stage file broken during hot reload is reported while the stage stays.
// (The exit status and the one line of the real binary: tests/e2e/content_errors.sh.)

#include "game/GameManager.h"
#include "game/StageWatcher.h"
#include "platform/ComponentRegistry.h"
#include "platform/ContentError.h"
#include "platform/Engine.h"
#include "platform/Fields.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/SceneLoader.h"
#include "platform/Settings.h"
#include "support/GameHarness.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

constexpr float kFrame = 1.f / 60.f;

class Faulty : public Component {
public:
    static inline int updates = 0;
    bool inUpdate = false;
    bool inTask = false;
    Ref<GameObject> target;
    void Reflect(Fields& f) override {
        f("inUpdate", inUpdate);
        f("inTask", inTask);
        f.Required("target", target);
    }
    void Update() override {
        ++updates;
        if (inUpdate) throw ContentError("stage.json: Stage: Faulty.inUpdate: bad");
    }
    void Start() override {
        if (inTask) Fail().Forget();
    }
    Task<void> Fail() {
        co_await NextFrame();
        throw ContentError("stage.json: Stage: Faulty.inTask: bad");
    }
};

class ContentErrorTest : public ::testing::Test {
protected:
    void SetUp() override { ComponentRegistry::Register<Faulty>("Faulty"); }
    GameObject* Build(const nlohmann::json& components) {
        nlohmann::json stage = {{"name", "Stage"}, {"components", components}, {"children", {{{"name", "Hand"}}}}};
        auto root = SceneLoader::BuildTemplate(stage, "stage.json");
        engine.AddTree(root, engine.ActiveScene(), nullptr);
        return root.get();
    }
    Engine engine;
};

TEST_F(ContentErrorTest, AContentErrorInACallbackOrTaskEndsTheFrameWithIt) {
    for (const char* where : {"inUpdate", "inTask"}) {
        Engine fresh;
        Faulty::updates = 0;
        nlohmann::json stage = {
            {"name", "Stage"},
            {"components",
             {{{"type", "Faulty"}, {where, true}, {"target", "@Hand"}}, {{"type", "Faulty"}, {"target", "@Hand"}}}},
            {"children", {{{"name", "Hand"}}}}};
        fresh.AddTree(SceneLoader::BuildTemplate(stage, "stage.json"), fresh.ActiveScene(), nullptr);
        try {
            for (int i = 0; i < 5; ++i) fresh.Frame(kFrame);
            ADD_FAILURE() << where << ": no error";
        } catch (const ContentError& e) {
            EXPECT_EQ(std::string(e.what()), std::string("stage.json: Stage: Faulty.") + where + ": bad");
        }
        // The frame that met the error ran to its end: the second component was updated too.
        EXPECT_EQ(Faulty::updates % 2, 0) << where;
    }
}

TEST_F(ContentErrorTest, RequiredReferencesAreReportedAtLoadTime) {
    nlohmann::json left = {{"type", "Faulty"}};
    nlohmann::json setToNull = {{"type", "Faulty"}, {"target", nullptr}};
    for (const nlohmann::json& component : {left, setToNull}) {
        try {
            Build(nlohmann::json::array({component}));
            ADD_FAILURE() << "no error for " << component.dump();
        } catch (const ContentError& e) {
            EXPECT_EQ(std::string(e.what()), "stage.json: Stage: Faulty.target: required, but not set");
        }
    }
}

TEST_F(ContentErrorTest, AnAbsentReferenceThrowsANamedErrorInsteadOfCrashing) {
    GameObject* stage = Build({{{"type", "Faulty"}, {"target", "@Hand"}}});
    Faulty* faulty = stage->GetComponent<Faulty>();
    Ref<Faulty> never;
    try {
        never->Update();
        ADD_FAILURE() << "no error";
    } catch (const MissingReference& e) {
        EXPECT_EQ(std::string(e.what()), "Ref<(anonymous namespace)::Faulty> used, but it was never set");
    }
    engine.DestroyImmediate(stage->Find("Hand"));
    try {
        faulty->target->SetActive(true);
        ADD_FAILURE() << "no error";
    } catch (const MissingReference& e) {
        EXPECT_EQ(std::string(e.what()), "Ref<GameObject> used, but its object \"Hand\" is gone");
    }
}

// A designer's broken edit under --watch is reported; the stage keeps its template and plays on.
TEST(ContentErrorHotReload, ABrokenStageFileIsReportedAndTheStageKept) {
    GameHarness game;
    ASSERT_TRUE(game.StartFromTitle());
    const std::string folder = Files::Join(Settings::Of(&game.GetEngine()).ContentDir(), "stages");
    auto& watcher = game.GetEngine().AddSystem(std::make_unique<StageWatcher>(folder));
    watcher.CheckNow();
    GameObject* before = game.Game().StageTemplate(0);

    const std::string file = Files::Join(folder, "01.json");
    nlohmann::json stage = GameHarnessOptions::FixtureStage("basic");
    stage["components"][0]["_typo"] = 1;
    std::ofstream(file) << stage.dump(1);
    std::filesystem::last_write_time(file, std::filesystem::last_write_time(file) + std::chrono::seconds(5));
    LogCapture log;
    watcher.CheckNow();

    EXPECT_TRUE(log.Contains("watch: " + file + ": ")) << (log.Lines().empty() ? "" : log.Lines()[0]);
    EXPECT_TRUE(log.Contains("._typo: unknown field"));
    EXPECT_EQ(game.Game().StageTemplate(0), before);
    game.Frames(30);  // no content error is kept: the run goes on
    EXPECT_EQ(game.Status(), GameStatus::PlayInGame);
}

}  // namespace
