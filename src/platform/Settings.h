#pragma once
// Product settings: content/settings.json, with an optional second file merged over it (--settings FILE).
// The first foundation system of its engine (see Engine::AddFoundationSystem), so that every other system
// can read them from the moment it joins the engine (EngineSystem::OnAdded) to its destructor, and so that
// the layer names content uses exist before anything is built. Read-only after start-up. Code reads values
// by JSON pointer:
//
//     engine.AddFoundationSystem(Settings::Load(contentDir, overrideFile));   // first of all
//     Settings::Of(GetEngine()).String("/cipherKey");                          // a component or system
//
// Each engine has its own: settings given to one are not seen by another.

#include "platform/EngineSystem.h"
#include "platform/Layers.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <string>

class Engine;

class Settings : public EngineSystem {
public:
    // Reads `contentDir`/settings.json and merges `overridePath` over it when not empty. Throws ContentError
    // naming the file when one cannot be read, is not valid JSON or names the layers wrongly.
    static std::unique_ptr<Settings> Load(const std::string& contentDir, const std::string& overridePath = {});
    // Settings given whole (tests, tools); `contentDir` is where relative paths in them lead, `file` what
    // errors in their "layers" object name.
    explicit Settings(nlohmann::json root = nlohmann::json::object(), std::string contentDir = "content",
                      const std::string& file = "settings");

    // Replaces the values wholesale (tests); the layer names too.
    void Replace(nlohmann::json root);

    const nlohmann::json& Root() const { return _root; }
    // The folder the content was loaded from; relative paths in settings are resolved against it.
    const std::string& ContentDir() const { return _contentDir; }

    std::string String(const std::string& pointer, const std::string& fallback = {}) const;
    double Number(const std::string& pointer, double fallback = 0.0) const;
    bool Bool(const std::string& pointer, bool fallback = false) const;
    // The layers named by the "layers" object (see Layers.h): content names layers by them, so the
    // settings are the engine's first system.
    const LayerTable& LayerNames() const { return _layers; }

    // The settings of `engine`, the engine a component or system belongs to; nullptr (an object outside
    // any engine) means the current engine's. Where there is no engine or it has no settings, empty settings
    // answer every read with its fallback, as before any settings are loaded.
    static const Settings& Of(const Engine* engine);
    // The current engine's (see Engine::Current()), for the engine's static helpers (content limits).
    static const Settings& Current();

private:
    const nlohmann::json* Find(const std::string& pointer) const;

    nlohmann::json _root;
    std::string _contentDir;
    LayerTable _layers;
};
