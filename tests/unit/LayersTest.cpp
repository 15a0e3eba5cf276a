// Layer names come from the settings, not from the engine: content names the layers it uses, a name the
// settings do not know is a content error naming file, object and field, and a bad "layers" object stops
// the settings load naming the settings file.

#include "platform/ContentError.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Layers.h"
#include "platform/SceneLoader.h"
#include "platform/Settings.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>

namespace {

class LayersTest : public ::testing::Test {
protected:
    void WriteSettings(const nlohmann::json& settings) {
        std::ofstream(folder.File("settings.json")) << settings.dump();
    }
    std::string LoadError() {
        try {
            Settings::Load(folder.Path());
        } catch (const ContentError& e) {
            return e.what();
        }
        return "(no error)";
    }
    static std::string BuildError(const nlohmann::json& document) {
        try {
            SceneLoader::BuildTemplate(document, "stage.json");
        } catch (const ContentError& e) {
            return e.what();
        }
        return "(no error)";
    }

    TempFolder folder;
};

TEST_F(LayersTest, ContentUsesTheLayersItsEngineSettingsName) {
    WriteSettings({{"layers", {{"Default", 0}, {"Bridge", 7}, {"Hookable", 10}}}});
    Engine engine;
    engine.AddFoundationSystem(Settings::Load(folder.Path()));
    EXPECT_EQ(Layers::FromName("Bridge"), 7);
    EXPECT_EQ(Layers::NameOf(10), "Hookable");
    EXPECT_EQ(Layers::FromName("Line"), -1);  // the engine names none of the game's layers
    EXPECT_THROW(Layers::Named("Line"), ContentError);

    auto built = SceneLoader::BuildTemplate(
        {{"name", "Stage"}, {"children", {{{"name", "Plank"}, {"layer", "Bridge"}}}}}, "stage.json");
    EXPECT_EQ(built->Find("Plank")->Layer(), 7);
    EXPECT_EQ(BuildError({{"name", "Stage"}, {"children", {{{"name", "Rope"}, {"layer", "Line"}}}}}),
              "stage.json: Stage/Rope.layer: unknown layer \"Line\"");

    // Another engine's settings name other layers: each engine's names are its own, and a scene loaded
    // into the first while the second is the newest engine takes the first one's.
    WriteSettings({{"layers", {{"Line", 9}}}});
    std::ofstream(folder.File("scene.json")) << R"({"objects": [{"name": "Plank", "layer": "Bridge"}]})";
    {
        Engine other;
        other.AddFoundationSystem(Settings::Load(folder.Path()));
        EXPECT_EQ(Layers::FromName("Line"), 9);
        EXPECT_EQ(Layers::FromName("Bridge"), -1);
        EXPECT_EQ(engine.GetSystem<Settings>()->LayerNames().FromName("Bridge"), 7);
        EXPECT_EQ(engine.LoadScene("Main", folder.File("scene.json")).Find("Plank")->Layer(), 7);
    }
    EXPECT_EQ(Layers::FromName("Bridge"), 7);
}

TEST_F(LayersTest, ABadLayersObjectNamesTheSettingsFileAndTheLayer) {
    const std::string file = folder.File("settings.json");
    const struct {
        nlohmann::json layers;
        std::string error;
    } cases[] = {
        {nlohmann::json::array({"Default"}), ": layers: expected an object of layer names and numbers"},
        {{{"Line", 32}}, ": layers.Line: expected a layer number 0..31"},
        {{{"Line", -1}}, ": layers.Line: expected a layer number 0..31"},
        {{{"Line", 4294967305u}}, ": layers.Line: expected a layer number 0..31"},
        {{{"Line", "9"}}, ": layers.Line: expected a layer number 0..31"},
        {{{"Line", 9}, {"Rope", 9}}, ": layers.Rope: layer 9 is already named \"Line\""},
        {{{"", 3}}, ": layers: a layer name is empty"},
    };
    for (const auto& c : cases) {
        WriteSettings({{"layers", c.layers}});
        EXPECT_EQ(LoadError(), file + c.error) << c.layers.dump();
    }
}

}  // namespace
