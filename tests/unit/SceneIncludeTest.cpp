// Prefab files included by scenes and templates: each instance's references point into itself, the
// including file reaches into an instance by path, and an error names both files.

#include "platform/ComponentRegistry.h"
#include "platform/ContentError.h"
#include "platform/Engine.h"
#include "platform/Fields.h"
#include "platform/SceneLoader.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

// Loads small JSON files that include one another and checks where their references end up, or
// what the error says. The component declared here holds one reference to an object and one to a
// component, so a loaded scene shows directly what each path resolved to. The fixture registers
// it, writes documents into a temporary folder and turns a failed load into its text. Tests write
// their files first, then load through SceneLoader or the engine and compare the pointers or
// search the message.
class Probe : public Component {
public:
    Ref<GameObject> target;
    Ref<Probe> peer;
    // These keys are the ones the JSON documents below use, and they come back in the expected
    // errors as Probe.peer and Probe.target. In the documents a target path names an object,
    // "@Label", while a peer path adds the component type, "@Label#Probe".
    void Reflect(Fields& f) override {
        f("target", target);
        f("peer", peer);
    }
};

class SceneIncludeTest : public ::testing::Test {
protected:
    // Registration has to come before any load, since the documents name the component by "type":
    // "Probe".
    void SetUp() override { ComponentRegistry::Register<Probe>("Probe"); }
    // Creates the parent folders first, because an ofstream does not make them. The stream is a
    // temporary, so the file is flushed and closed when the statement ends and a load right after
    // it sees the whole document. Writing the same name again replaces the file.
    void Write(const std::string& name, const nlohmann::json& document) {
        std::filesystem::create_directories(std::filesystem::path(folder.File(name)).parent_path());
        std::ofstream(folder.File(name)) << document.dump(1);
    }
    // Gives the message of a ContentError, or a fixed text when the load succeeds, so that a
    // missing error shows up as a readable mismatch. Other exception types are not caught and fail
    // the test.
    std::string LoadError(const std::string& name) {
        try {
            SceneLoader::LoadFile(folder.File(name));
        } catch (const ContentError& e) {
            return e.what();
        }
        return "(no error)";
    }

    // Declared before the engine, so it is destroyed after it.
    TempFolder folder;
    Engine engine;
};

// A panel whose button points at the panel's own label.
const nlohmann::json kPanel = {{"name", "Panel"},
                               {"components", {{{"type", "Probe"}, {"target", "@Label"}, {"peer", "@Label#Probe"}}}},
                               {"children", {{{"name", "Label"}, {"components", {{{"type", "Probe"}}}}}}}};

// Both instances come from the same text, "@Label", yet have to resolve to different objects:
// paths in a prefab start at that instance's own root.
TEST_F(SceneIncludeTest, EveryTemplateInstancePointsIntoItself) {
    Write("prefabs/panel.json", kPanel);
    // The stage reaches into one instance by the name given beside the include, Fail, not by the
    // prefab's own name, Panel. The other keys beside the include, active and transform, apply to
    // that instance.
    nlohmann::json stage = {{"name", "Stage"},
                            {"components", {{{"type", "Probe"}, {"target", "@Panels/Fail/Label"}}}},
                            {"children",
                             {{{"name", "Panels"},
                               {"children",
                                {{{"include", "../prefabs/panel.json"}, {"name", "Success"}},
                                 {{"include", "../prefabs/panel.json"},
                                  {"name", "Fail"},
                                  {"active", false},
                                  {"transform", {{"position", {1, 2, 0}}}}}}}}}}};
    Write("stages/01.json", stage);

    // The document is passed in directly, and the path says where it belongs:
    // "../prefabs/panel.json" is taken from stages/ and leads to prefabs/panel.json.
    auto root = SceneLoader::BuildTemplate(stage, folder.File("stages/01.json"));
    GameObject* success = root->Find("Panels/Success");
    GameObject* fail = root->Find("Panels/Fail");
    ASSERT_TRUE(success && fail);
    EXPECT_EQ(success->GetComponent<Probe>()->target.Get(), success->Find("Label"));
    EXPECT_EQ(fail->GetComponent<Probe>()->peer.Get(), fail->Find("Label")->GetComponent<Probe>());
    EXPECT_EQ(root->GetComponent<Probe>()->target.Get(), fail->Find("Label"));
    // Both instances are checked, so a setting that leaked from Fail into the shared prefab would
    // be noticed.
    EXPECT_FALSE(fail->ActiveSelf());
    EXPECT_TRUE(success->ActiveSelf());
    EXPECT_EQ(fail->LocalPosition().y, 2.f);
}

TEST_F(SceneIncludeTest, SceneIncludeAddsThePrefabsRootsToTheScene) {
    nlohmann::json scenePanel = kPanel;  // in a scene, paths start from a root
    scenePanel["components"][0]["target"] = "@Panel/Label";
    scenePanel["components"][0]["peer"] = "@Panel/Label#Probe";
    Write("scenes/ui.json", {{"objects", {scenePanel, {{"name", "Other"}}}}});
    // Manager refers to Panel, which arrives through an include listed after it, so references can
    // be resolved only once the included objects exist.
    Write("scenes/main.json", {{"objects",
                                {{{"name", "Manager"}, {"components", {{{"type", "Probe"}, {"peer", "@Panel#Probe"}}}}},
                                 {{"include", "ui.json"}}}}});

    Scene& scene = engine.LoadScene("Main", folder.File("scenes/main.json"));
    // One root of its own plus two from ui.json, in the order written: the included roots take the
    // place of the include entry. The ASSERT guards the indexing below.
    ASSERT_EQ(scene.Roots().size(), 3u);
    GameObject* panel = scene.Roots()[1].get();
    EXPECT_EQ(panel->Name(), "Panel");
    EXPECT_EQ(scene.Roots()[2]->Name(), "Other");
    EXPECT_EQ(scene.Roots()[0]->GetComponent<Probe>()->peer.Get(), panel->GetComponent<Probe>());
    EXPECT_EQ(panel->GetComponent<Probe>()->target.Get(), panel->Find("Label"));
}

TEST_F(SceneIncludeTest, ErrorsNameTheIncludingFileAndThePrefab) {
    const std::string main = folder.File("scenes/main.json");
    const std::string prefab = folder.File("scenes/p.json");
    // node is the child put under Holder in main.json, prefab is the content of p.json, or null
    // when the case needs no such file, and expected is a part of the message.
    struct Case {
        nlohmann::json node;
        nlohmann::json prefab;
        std::string expected;
    };
    // The place in a message is built from the names on the way down. An include with a name shows
    // as Holder/P, one without shows its path, Holder/p.json, and one whose path is not a string
    // leaves that part empty, Holder/.include. In the loop case main.json includes p.json, which
    // includes main.json again.
    std::vector<Case> cases = {
        {{{"include", "none.json"}}, nullptr, main + ": Holder/none.json.include: " + folder.File("scenes/none.json")},
        {{{"include", "p.json"}, {"name", "P"}},
         {{"name", "Inner"}, {"components", {{{"type", "Probe"}, {"peer", 3}}}}},
         main + ": Holder/P: in " + prefab + ": Inner: Probe.peer: expected a reference"},
        // A prefab's references stay inside it: the including file's objects are out of its reach.
        {{{"include", "p.json"}},
         {{"name", "Inner"}, {"components", {{{"type", "Probe"}, {"target", "@Holder"}}}}},
         main + ": Holder/p.json: in " + prefab + ": Inner: Probe.target: dangling reference \"@Holder\""},
        {{{"include", "p.json"}},
         {{"name", "Inner"}, {"children", {{{"include", "main.json"}}}}},
         "main.json.include: \"" + main + "\" includes itself"},
        {{{"include", "p.json"}, {"colour", 1}}, {{"name", "Inner"}}, main + ": Holder/p.json.colour: unknown field"},
        {{{"include", "/etc/p.json"}}, nullptr, main + ": Holder//etc/p.json.include: the path is relative"},
        {{{"include", 5}}, nullptr, main + ": Holder/.include: expected the path of a prefab file"},
    };
    for (const auto& c : cases) {
        // main.json is written anew for each case, while p.json is left as it was when the case
        // has no prefab.
        if (!c.prefab.is_null()) Write("scenes/p.json", c.prefab);
        Write("scenes/main.json", {{"objects", {{{"name", "Holder"}, {"children", {c.node}}}}}});
        EXPECT_NE(LoadError("scenes/main.json").find(c.expected), std::string::npos)
            << LoadError("scenes/main.json") << "\nexpected: " << c.expected;
    }
}

// Prefabs that include each other twice over (2^n objects) or a chain of files deep enough to run the
// build out of stack would never load: both end in one content error.
TEST_F(SceneIncludeTest, IncludesWithoutEndAreContentErrors) {
    // Writes files numbered 0 to files - 1, each including the next one includesEach times, then a
    // leaf and a scene that includes number 0. With 2 files and 2 includes each, number 0 is
    // included once, number 1 twice and the leaf 4 times, 7 in all.
    const auto chain = [this](const std::string& name, int files, int includesEach) {
        for (int i = 0; i < files; ++i) {
            nlohmann::json next = {{"include", name + std::to_string(i + 1) + ".json"}};
            Write("prefabs/" + name + std::to_string(i) + ".json",
                  {{"objects", std::vector<nlohmann::json>(includesEach, next)}});
        }
        // The leaf includes nothing, so the chain is finite and no file includes itself; just the
        // limits on count and depth can refuse it.
        Write("prefabs/" + name + std::to_string(files) + ".json", {{"name", "Leaf"}});
        Write("scenes/" + name + ".json", {{"objects", {{{"include", "../prefabs/" + name + "0.json"}}}}});
    };
    // The sizes are chosen so that each chain breaks one limit alone. The wide one doubles at
    // every step and passes 1000 includes while its 13 prefab files stay under the depth of 16;
    // the deep one passes that depth with far fewer than 1000 includes.
    chain("wide", 12, 2);  // 2^12 includes, 12 deep
    chain("deep", 24, 1);  // 24 includes, 24 deep
    const std::string wide = LoadError("scenes/wide.json"), deep = LoadError("scenes/deep.json");
    EXPECT_NE(wide.find("more than 1000 prefabs included in all"), std::string::npos) << wide;
    // Makes sure the wide chain was refused for its count, not its depth.
    EXPECT_EQ(wide.find("files deep"), std::string::npos) << wide;
    EXPECT_NE(deep.find("prefabs nest more than 16 files deep"), std::string::npos) << deep;
}

}  // namespace
