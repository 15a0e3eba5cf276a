// Inputs the fuzzers in fuzz/ once crashed on, kept under tests/fixtures/fuzz/<target>/: each goes
// through the same entry point as its fuzzer and now gives the documented error instead.

#include "game/GameComponents.h"
#include "notifications/PushNotificationHandler.h"
#include "notifications/Timer.h"
#include "platform/ContentError.h"
#include "platform/Engine.h"
#include "platform/Files.h"
#include "platform/JsonFile.h"
#include "platform/SceneLoader.h"
#include "platform/Settings.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

using Orvo::HyperCasualGame::PushNotification::PushNotificationHandler;

namespace {

std::vector<std::string> KeptInputs(const std::string& target) {
    std::vector<std::string> paths;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::string(PINROPE_SOURCE_DIR) + "/tests/fixtures/fuzz/" + target))
        paths.push_back(entry.path().string());
    std::sort(paths.begin(), paths.end());
    return paths;
}

std::string Text(const std::string& path) {
    auto text = Files::ReadText(path);
    if (!text) throw std::runtime_error(path + ": cannot be read");
    return *text;
}

}  // namespace

TEST(FuzzRegressionTest, KeptInputsGiveContentError) {
    Engine engine;
    RegisterGameComponents();
    TempFolder folder;
    const std::string shippedContent = std::string(PINROPE_SOURCE_DIR) + "/content";

    struct Target {
        const char* name;
        std::function<void(const std::string& path)> feed;
    };
    const Target targets[] = {
        {"scene_loader", [](const std::string& path) { SceneLoader::LoadFile(path); }},
        {"scene_loader",
         [](const std::string& path) {
             auto document = nlohmann::json::parse(Text(path), nullptr, /*allow_exceptions=*/false);
             if (document.is_discarded()) throw ContentError(path + ": not JSON, so not a template either");
             SceneLoader::BuildTemplate(document, path);
         }},
        {"settings",
         [&](const std::string& path) {
             std::filesystem::copy_file(path, folder.File("settings.json"),
                                        std::filesystem::copy_options::overwrite_existing);
             Settings::Load(folder.Path());
         }},
        {"settings", [&](const std::string& path) { Settings::Load(shippedContent, path); }},
        {"notification_definition",
         [](const std::string& path) { PushNotificationHandler::StringToDefinition(Text(path)); }},
    };
    for (const Target& target : targets) {
        const auto inputs = KeptInputs(target.name);
        EXPECT_FALSE(inputs.empty()) << target.name;
        for (const std::string& path : inputs) EXPECT_THROW(target.feed(path), ContentError) << path;
    }
}

// A number that fits no int (or no float) is an error naming the field, not a converted garbage value.
TEST(FuzzRegressionTest, OutOfRangeNumbersAreContentErrors) {
    Engine engine;
    RegisterGameComponents();
    const char* templates[] = {
        R"({"name": "A", "layer": 4294967305})",  // would wrap to layer 9
        R"({"name": "A", "layer": -4294967287})",
        R"({"name": "A", "name": 4})",
        R"({"name": "A", "children": [{"name": ["B"]}]})",
        R"({"name": "A", "children": [{"name": "B"}], "components": [{"type": "BlinkObjectController", "_object1": "@B#Image:x"}]})",
        R"({"name": "A", "components": [{"type": "BlinkObjectController", "_object1": "@#Image:99999999999"}]})",
    };
    for (const char* text : templates)
        EXPECT_THROW(SceneLoader::BuildTemplate(nlohmann::json::parse(text), "t.json"), ContentError) << text;

    const char* definitions[] = {
        R"({"notificationInfoList": [{"timer": {"minutes": 3e21}}]})",
        R"({"notificationInfoList": [{"timer": {"hours": 2147483648}}]})",
        R"({"notificationInfoList": [{"timer": {"seconds": -2147483649}}]})",
        R"({"notificationInfoList": [{"timer": {"seconds": 2147483648.0}}]})",
    };
    for (const char* text : definitions)
        EXPECT_THROW(PushNotificationHandler::StringToDefinition(text), ContentError) << text;
    // The edges themselves still load; a fraction is cut toward zero as before.
    auto definition = PushNotificationHandler::StringToDefinition(
        R"({"notificationInfoList": [{"timer": {"seconds": -2147483648}}, {"timer": {"seconds": 2147483647.9}}]})");
    EXPECT_EQ(definition.NotificationInfoList()[0].Seconds(), INT_MIN);
    EXPECT_EQ(definition.NotificationInfoList()[1].Seconds(), INT_MAX);
}

// Each part may hold any int; the delay they add up to saturates instead of overflowing.
TEST(FuzzRegressionTest, HugeTimerPartsSaturateTheDelay) {
    auto definition = PushNotificationHandler::StringToDefinition(
        R"({"notificationInfoList": [{"timer": {"hours": 2000000000}}, {"timer": {"minutes": -2000000000, "hours": -2000000000}}]})");
    EXPECT_EQ(definition.NotificationInfoList()[0].Seconds(), INT_MAX);
    EXPECT_EQ(definition.NotificationInfoList()[1].Seconds(), INT_MIN);
}

// Nesting that would run the recursive walks (copies, merges, building the object tree) off the stack is
// refused when the file is read, for scenes, templates and settings alike; the shipped depth still loads.
TEST(FuzzRegressionTest, DeeplyNestedContentIsContentError) {
    Engine engine;
    RegisterGameComponents();
    TempFolder folder;
    auto nested = [](const std::string& open, const std::string& inner, const std::string& close, int levels) {
        std::string text;
        for (int i = 0; i < levels; ++i) text += open;
        text += inner;
        for (int i = 0; i < levels; ++i) text += close;
        return text;
    };
    auto write = [&](const std::string& name, const std::string& text) {
        std::ofstream(folder.File(name)) << text;
        return folder.File(name);
    };
    const std::string deepChildren = nested(R"({"name": "A", "children": [)", "{}", "]}", 2000);
    const std::string deepField =
        R"({"name": "A", "components": [{"type": "Image", "_size": )" + nested("[", "1", "]", 100000) + "}]}";
    for (const std::string& text : {deepChildren, deepField}) {
        EXPECT_THROW(SceneLoader::LoadFile(write("scene.json", text)), ContentError);
        EXPECT_THROW(SceneLoader::LoadTemplate(engine, write("stage.json", text)), ContentError);
    }
    write("settings.json", R"({"ads": )" + nested(R"({"a": )", "1", "}", 100000) + "}");
    EXPECT_THROW(Settings::Load(folder.Path()), ContentError);

    const int levels = JsonFile::MaxDepth / 2 - 1;  // each object level is an object and a "children" array
    GameObject* stage = SceneLoader::LoadTemplate(
        engine, write("ok.json", nested(R"({"name": "A", "children": [)", "{}", "]}", levels)));
    ASSERT_NE(stage, nullptr);
}

#include "platform/services/RemoteConfigLocal.h"

namespace {

// A remote document nested far deeper than any real one is a failed fetch, not a stack overflow.
TEST(FuzzRegressionTest, DeeplyNestedRemoteDocumentIsRefused) {
    const int depth = 200000;
    std::string text;
    for (int i = 0; i < depth; ++i) text += "{\"a\":";
    text += "1";
    text += std::string(depth, '}');
    EXPECT_FALSE(RemoteConfigLocal::ParseDocument(text).has_value());
    EXPECT_TRUE(RemoteConfigLocal::ParseDocument("{\"show_ads_ab_test_timer_available\": 90}").has_value());
}

}  // namespace
