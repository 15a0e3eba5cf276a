#pragma once
// Product settings: content/settings.json, with an optional second file merged over it (--settings FILE).
// Read-only after start-up; code reads values by JSON pointer, e.g. Settings::String("/cipherKey").

#include <nlohmann/json.hpp>

#include <string>

namespace Settings {

// Loads `contentDir`/settings.json and merges `overridePath` over it when not empty.
// Names the layers from its "layers" object (see Layers.h). Throws ContentError naming the file when one
// cannot be read, is not valid JSON or names the layers wrongly.
void Load(const std::string& contentDir, const std::string& overridePath = {});
// Replaces the settings wholesale (tests).
void Set(nlohmann::json settings);

const nlohmann::json& Root();
// The folder the content was loaded from; relative paths in settings are resolved against it.
const std::string& ContentDir();

std::string String(const std::string& pointer, const std::string& fallback = {});
double Number(const std::string& pointer, double fallback = 0.0);
bool Bool(const std::string& pointer, bool fallback = false);

}  // namespace Settings
