// The switching gimmick touched through real Box2D contacts: a body tagged "Hand" or "Line" pushed into
// the switch (solid, so it stays pressed against it, or as a trigger, so it passes through) switches it
// once; the many reports of the same touch that follow change nothing.

#include "gimmicks/GimmickComponents.h"
#include "gimmicks/SwitchObjectController.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/SceneLoader.h"
#include "platform/physics/PhysicsComponents.h"
#include "platform/physics/PhysicsWorld.h"

#include <gtest/gtest.h>

namespace {

constexpr float kFrame = 1.f / 60.f;

class GimmickSwitchPhysicsTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterPhysicsComponents();
        RegisterGimmickComponents();
        engine.AddSystem(std::make_unique<PhysicsWorld>(Vec2{0, 0}));
    }
    GameObject* Build(const nlohmann::json& document) {
        auto root = SceneLoader::BuildTemplate(document, "switch.json");
        GameObject* object = root.get();
        engine.AddTree(root, engine.ActiveScene(), nullptr);
        return object;
    }
    GameObject* Toucher(const std::string& tag, bool trigger) {
        return Build({{"name", "Toucher"},
                      {"tag", tag},
                      {"transform", {{"position", {-3, 0, 0}}}},
                      {"components",
                       {{{"type", "Rigidbody2D"}, {"_gravityScale", 0}},
                        {{"type", "CircleCollider2D"}, {"_radius", 0.4}, {"_isTrigger", trigger}}}}});
    }
    // Pushes the toucher toward and into the switch at 6 units per second for 1.5 s.
    void SlideThrough(GameObject& toucher) {
        for (int i = 0; i < 90; ++i) {
            Vec3 p = toucher.Position();
            toucher.SetPosition({p.x + 6 * kFrame, 0, 0});
            engine.Frame(kFrame);
        }
    }

    Engine engine;
};

nlohmann::json SwitchStage() {
    return {{"name", "Switch"},
            {"components",
             {{{"type", "SwitchObjectController"}, {"_beginObject", "@Crate"}, {"_afterObject", "@Saw"}},
              {{"type", "Rigidbody2D"}, {"_bodyType", 2}},
              {{"type", "BoxCollider2D"}, {"_size", {1, 1}}}}},
            {"children", {{{"name", "Crate"}}, {{"name", "Saw"}, {"active", false}}}}};
}

TEST_F(GimmickSwitchPhysicsTest, HandOrLineTouchSwitchesOnceThroughRealContacts) {
    struct Case {
        const char* tag;
        bool trigger;
        const char* line;  // logged once when it switches, or nullptr
    };
    const Case cases[] = {
        {"Hand", false, "[info] Enter TransForm Collision name = Switch, enter colieder name = Toucher"},
        {"Line", true, "[info] Enter TransForm Trigger name = Switch, enter colieder name = Toucher"},
        {"hand", true, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        GameObject* root = Build(SwitchStage());
        GameObject* toucher = Toucher(c.tag, c.trigger);
        LogCapture log;
        SlideThrough(*toucher);
        const bool switches = c.line != nullptr;
        EXPECT_EQ(static_cast<int>(log.Lines().size()), switches ? 1 : 0);
        if (switches) {
            EXPECT_EQ(log.Count(c.line), 1);
        }
        EXPECT_EQ(root->GetComponent<SwitchObjectController>()->isTransfomed, switches);
        EXPECT_EQ(root->Find("Saw")->ActiveSelf(), switches);
        engine.DestroyImmediate(root);
        engine.DestroyImmediate(toucher);
    }
}

}  // namespace
