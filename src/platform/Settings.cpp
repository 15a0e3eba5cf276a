/*
 * Reads the settings JSON, lays an optional override file over it and answers typed reads by JSON
 * pointer. A read goes through Find, which turns a missing value into null, and then checks the
 * value's type, so both a gap and a wrong type end in the caller's fallback.
 */
#include "platform/Settings.h"

#include "platform/ContentError.h"
#include "platform/Engine.h"
#include "platform/Files.h"
#include "platform/JsonFile.h"

namespace {

const nlohmann::json& LayersOf(const nlohmann::json& root) {
    // Static because a reference to it is returned; a local would be gone by the time the caller
    // reads it.
    static const nlohmann::json none = nlohmann::json::object();
    return root.is_object() && root.contains("layers") ? root["layers"] : none;
}

}  // namespace

std::unique_ptr<Settings> Settings::Load(const std::string& contentDir, const std::string& overridePath) {
    const std::string file = Files::Join(contentDir, "settings.json");
    nlohmann::json settings = JsonFile::Read(file);
    if (!settings.is_object()) throw ContentError(file + ": not a JSON object");
    std::string layersFile = file;
    if (!overridePath.empty()) {
        nlohmann::json overrides = JsonFile::Read(overridePath);
        if (!overrides.is_object()) throw ContentError(overridePath + ": not a JSON object");
        // The layer names are only checked in the constructor, after the merge, so the file an
        // error should name is picked here.
        if (overrides.contains("layers")) layersFile = overridePath;
        // A JSON merge patch: objects merge key by key, null removes a key and arrays are replaced
        // whole. {"a":{"b":1,"c":2}} patched with {"a":{"b":null}} leaves {"a":{"c":2}}.
        settings.merge_patch(overrides);
    }
    return std::make_unique<Settings>(std::move(settings), contentDir, layersFile);
}

// The layers are read from `_root`, as `root` is already moved from; this relies on `_root` being
// declared before `_layers`.
Settings::Settings(nlohmann::json root, std::string contentDir, const std::string& file)
    : _root(std::move(root)), _contentDir(std::move(contentDir)), _layers(LayersOf(_root), file) {}

void Settings::Replace(nlohmann::json root) {
    // Built before the move, which empties `root`; if it throws, the old values stay in place.
    _layers = LayerTable(LayersOf(root), "settings");
    _root = std::move(root);
}

const nlohmann::json* Settings::Find(const std::string& pointer) const {
    try {
        // Throws for a missing key and also for a malformed pointer, such as one without its
        // leading slash.
        return &_root.at(nlohmann::json::json_pointer(pointer));
    } catch (const nlohmann::json::exception&) {
        return nullptr;
    }
}

std::string Settings::String(const std::string& pointer, const std::string& fallback) const {
    const nlohmann::json* value = Find(pointer);
    return value && value->is_string() ? value->get<std::string>() : fallback;
}

double Settings::Number(const std::string& pointer, double fallback) const {
    const nlohmann::json* value = Find(pointer);
    return value && value->is_number() ? value->get<double>() : fallback;
}

bool Settings::Bool(const std::string& pointer, bool fallback) const {
    const nlohmann::json* value = Find(pointer);
    return value && value->is_boolean() ? value->get<bool>() : fallback;
}

const Settings& Settings::Of(const Engine* engine) {
    static const Settings none;
    if (!engine) engine = Engine::HasCurrent() ? &Engine::Current() : nullptr;
    const Settings* settings = engine ? engine->GetSystem<Settings>() : nullptr;
    return settings ? *settings : none;
}

const Settings& Settings::Current() {
    return Of(nullptr);
}
