#include "platform/audio/SoundBank.h"

#include "platform/ContentError.h"
#include "platform/Files.h"
#include "platform/JsonFile.h"

namespace {

std::string FolderOf(const std::string& path) {
    auto slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

// "sounds.json: sounds/wrap/volume" (or "sounds.json: duckedMusicVolume" at the top level).
std::string Where(const std::string& path, const std::string& pointer, const std::string& field = {}) {
    std::string where = path + ": " + pointer;
    if (!field.empty()) where += (pointer.empty() ? "" : "/") + field;
    return where;
}

float LevelField(const nlohmann::json& object, const char* field, float fallback, const std::string& path,
                 const std::string& pointer) {
    if (!object.contains(field)) return fallback;
    const nlohmann::json& value = object[field];
    if (!value.is_number() || value.get<double>() < 0 || value.get<double>() > 1)
        throw ContentError(Where(path, pointer, field) + ": expected a number from 0 to 1");
    return value.get<float>();
}

SoundEntry ReadEntry(const nlohmann::json& object, const std::string& path, const std::string& pointer) {
    if (!object.is_object()) throw ContentError(Where(path, pointer) + ": expected an object with a \"file\"");
    const auto file = object.find("file");
    if (file == object.end() || !file->is_string() || file->get<std::string>().empty())
        throw ContentError(Where(path, pointer, "file") + ": expected the name of an audio file");
    SoundEntry entry;
    entry.file = Files::Join(FolderOf(path), file->get<std::string>());
    if (!Files::Exists(entry.file))
        throw ContentError(Where(path, pointer, "file") + ": " + entry.file + " does not exist");
    entry.volume = LevelField(object, "volume", 1, path, pointer);
    if (const auto interval = object.find("minIntervalMs"); interval != object.end()) {
        if (!interval->is_number() || interval->get<double>() < 0)
            throw ContentError(Where(path, pointer, "minIntervalMs") + ": expected milliseconds, 0 or more");
        entry.minIntervalMs = interval->get<double>();
    }
    return entry;
}

}  // namespace

SoundBank SoundBank::Read(const std::string& path) {
    const nlohmann::json document = JsonFile::Read(path);
    if (!document.is_object()) throw ContentError(path + ": expected an object");
    SoundBank bank;
    if (document.contains("music")) bank.music = ReadEntry(document["music"], path, "music");
    bank.duckedMusicVolume = LevelField(document, "duckedMusicVolume", bank.duckedMusicVolume, path, "");
    const auto sounds = document.find("sounds");
    if (sounds == document.end()) return bank;
    if (!sounds->is_object()) throw ContentError(Where(path, "sounds") + ": expected an object of name -> sound");
    for (const auto& [name, entry] : sounds->items()) bank.sounds[name] = ReadEntry(entry, path, "sounds/" + name);
    return bank;
}
