/*
 * Turns the JSON sound bank into checked levels and full file paths. Read first confines the
 * bank's own path to the content folder, then passes the music and each sound through ReadEntry,
 * which resolves the file with SoundFile and the volume with LevelField. A broken rule throws
 * ContentError with the place built by Where, so the first bad field ends the read and no
 * half-filled bank is returned.
 */
#include "platform/audio/SoundBank.h"

#include "platform/ContentError.h"
#include "platform/ContentLimits.h"
#include "platform/Files.h"
#include "platform/JsonFile.h"

#include <filesystem>

namespace {

constexpr const char* kBankFolder = "audio";  // inside the content folder; sound files are named from here

// Where the bank and its files are read from.
struct Reading {
    std::string contentFolder;
    std::string path;  // of the bank
};

// "sounds.json: sounds/wrap/volume" (or "sounds.json: duckedMusicVolume" at the top level).
std::string Where(const std::string& path, const std::string& pointer, const std::string& field = {}) {
    std::string where = path + ": " + pointer;
    if (!field.empty()) where += (pointer.empty() ? "" : "/") + field;
    return where;
}

float LevelField(const nlohmann::json& object, const char* field, float fallback, const std::string& path,
                 const std::string& pointer) {
    // Only an absent field takes the fallback; one that is present but null is not a number and
    // throws.
    if (!object.contains(field)) return fallback;
    const nlohmann::json& value = object[field];
    // The range is checked as a double, before narrowing: 1.00000001 is refused here, though as a
    // float it would round to 1.
    if (!value.is_number() || value.get<double>() < 0 || value.get<double>() > 1)
        throw ContentError(Where(path, pointer, field) + ": expected a number from 0 to 1");
    return value.get<float>();
}

// The sound file `written` in the bank, checked by the rules of SoundBank.h; a file that is not there passes.
std::string SoundFile(const Reading& reading, const std::string& written, const std::string& where) {
    std::string refused;
    std::optional<std::string> path;
    // This must be tested before the folder is put in front: "/x.ogg" would become "audio//x.ogg",
    // which no longer looks absolute.
    if (std::filesystem::path(written).is_absolute())
        refused = "is not a path inside the content folder";
    else
        path = Files::ContainedPath(reading.contentFolder, std::string(kBankFolder) + "/" + written, refused);
    if (!path) throw ContentError(where + ": \"" + written + "\" " + refused);
    if (std::optional<std::string> unusable = Files::Refusal(*path, ContentLimits::AudioBytes()))
        throw ContentError(where + ": " + *path + " " + *unusable);
    return *path;
}

SoundEntry ReadEntry(const nlohmann::json& object, const Reading& reading, const std::string& pointer) {
    const std::string& path = reading.path;
    if (!object.is_object()) throw ContentError(Where(path, pointer) + ": expected an object with a \"file\"");
    const auto file = object.find("file");
    if (file == object.end() || !file->is_string() || file->get<std::string>().empty())
        throw ContentError(Where(path, pointer, "file") + ": expected the name of an audio file");
    SoundEntry entry;
    entry.file = SoundFile(reading, file->get<std::string>(), Where(path, pointer, "file"));
    entry.volume = LevelField(object, "volume", 1, path, pointer);
    // Zero is accepted and there is no upper limit. When the field is absent the entry keeps its
    // default of 0.
    if (const auto interval = object.find("minIntervalMs"); interval != object.end()) {
        if (!interval->is_number() || interval->get<double>() < 0)
            throw ContentError(Where(path, pointer, "minIntervalMs") + ": expected milliseconds, 0 or more");
        entry.minIntervalMs = interval->get<double>();
    }
    return entry;
}

}  // namespace

SoundBank SoundBank::Read(const std::string& contentFolder) {
    const std::string written = std::string(kBankFolder) + "/sounds.json";
    std::string refused;
    std::optional<std::string> contained = Files::ContainedPath(contentFolder, written, refused);
    if (!contained) throw ContentError(Files::Join(contentFolder, written) + ": the sound bank " + refused);
    const Reading reading{contentFolder, *contained};
    const std::string& path = reading.path;
    const nlohmann::json document = JsonFile::Read(path);
    if (!document.is_object()) throw ContentError(path + ": expected an object");
    SoundBank bank;
    if (document.contains("music")) bank.music = ReadEntry(document["music"], reading, "music");
    // The bank's own default is passed as the fallback, so it is written down in one place, the
    // struct.
    bank.duckedMusicVolume = LevelField(document, "duckedMusicVolume", bank.duckedMusicVolume, path, "");
    const auto sounds = document.find("sounds");
    // A bank without "sounds" is valid: it has no effects but keeps the music and ducking level
    // read above.
    if (sounds == document.end()) return bank;
    if (!sounds->is_object()) throw ContentError(Where(path, "sounds") + ": expected an object of name -> sound");
    // The name goes into the pointer, so a bad volume of "wrap" is reported at sounds/wrap/volume.
    for (const auto& [name, entry] : sounds->items()) bank.sounds[name] = ReadEntry(entry, reading, "sounds/" + name);
    return bank;
}
