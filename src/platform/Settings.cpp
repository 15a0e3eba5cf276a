#include "platform/Settings.h"

#include "platform/ContentError.h"
#include "platform/Files.h"
#include "platform/JsonFile.h"
#include "platform/Layers.h"

namespace {

nlohmann::json g_settings = nlohmann::json::object();
std::string g_contentDir = "content";

const nlohmann::json* Find(const std::string& pointer) {
    try {
        const nlohmann::json& value = g_settings.at(nlohmann::json::json_pointer(pointer));
        return &value;
    } catch (const nlohmann::json::exception&) {
        return nullptr;
    }
}

}  // namespace

namespace Settings {

void Load(const std::string& contentDir, const std::string& overridePath) {
    g_contentDir = contentDir;
    const std::string file = Files::Join(contentDir, "settings.json");
    nlohmann::json settings = JsonFile::Read(file);
    if (!settings.is_object()) throw ContentError(file + ": not a JSON object");
    std::string layersFile = file;
    if (!overridePath.empty()) {
        nlohmann::json overrides = JsonFile::Read(overridePath);
        if (!overrides.is_object()) throw ContentError(overridePath + ": not a JSON object");
        if (overrides.contains("layers")) layersFile = overridePath;
        settings.merge_patch(overrides);
    }
    // Content names layers from here on, so the names must be known before anything is built.
    Layers::Load(settings.value("layers", nlohmann::json::object()), layersFile);
    g_settings = std::move(settings);
}

void Set(nlohmann::json settings) {
    g_settings = std::move(settings);
}
const nlohmann::json& Root() {
    return g_settings;
}
const std::string& ContentDir() {
    return g_contentDir;
}

std::string String(const std::string& pointer, const std::string& fallback) {
    const nlohmann::json* value = Find(pointer);
    return value && value->is_string() ? value->get<std::string>() : fallback;
}

double Number(const std::string& pointer, double fallback) {
    const nlohmann::json* value = Find(pointer);
    return value && value->is_number() ? value->get<double>() : fallback;
}

bool Bool(const std::string& pointer, bool fallback) {
    const nlohmann::json* value = Find(pointer);
    return value && value->is_boolean() ? value->get<bool>() : fallback;
}

}  // namespace Settings
