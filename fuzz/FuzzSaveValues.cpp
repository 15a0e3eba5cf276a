// Stored preference rows as a damaged or hand-edited save.db may hold them: the input is split into a
// declared type and a value of any SQLite type, stored under a plain and an enciphered key, and read back
// as the game reads it (int, float, text, enciphered level). Every read gives a value or the default,
// never a crash (an enciphered text that does not decipher is a FormatError, as the progress
// record expects), and the row is kept intact or copied aside, never lost.

#include "FuzzFolder.h"

#include "game/EncryptedPlayerPrefs.h"
#include "game/Encrypter.h"
#include "game/FormatError.h"
#include "platform/Database.h"
#include "platform/Engine.h"
#include "platform/PreferenceStore.h"
#include "platform/SaveDatabase.h"

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

namespace {

// First byte: the SQLite type of the value; up to the first NUL: the declared type; the rest: the value.
DbValue ValueOf(uint8_t kind, const std::string& text) {
    switch (kind % 4) {
        case 0:
            return std::monostate{};
        case 1: {
            int64_t whole = 0;
            std::memcpy(&whole, text.data(), std::min(text.size(), sizeof whole));
            return whole;
        }
        case 2: {
            double number = 0;
            std::memcpy(&number, text.data(), std::min(text.size(), sizeof number));
            return number;
        }
        default:
            return text;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static FuzzFolder folder("fuzz-save-values");
    if (size < 1) return 0;
    const std::string rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    const size_t split = rest.find('\0');
    const std::string type = rest.substr(0, split);
    const std::string text = split == std::string::npos ? std::string() : rest.substr(split + 1);

    Engine engine;  // the static preference calls reach its save.db
    SaveDatabase& save = engine.AddFoundationSystem(std::make_unique<SaveDatabase>(folder.Path("data")));
    Database& db = save.Get();
    db.Run("DELETE FROM prefs");
    const DbValue value = ValueOf(data[0], text);
    static const std::string levelKey = Encrypter("QuietHarborPins").Encipher("stageNo");
    EncryptedPlayerPrefs::SetKey("QuietHarborPins");
    for (const std::string& key : {std::string("Money"), std::string("Sound"), std::string("Name"), levelKey})
        db.Run("INSERT INTO prefs (key, type, value) VALUES (?1, ?2, ?3)", {key, type, value});

    PreferenceStore& store = save.Prefs();
    store.GetFloat("Money");
    store.GetInt("Sound", 1);
    store.GetString("Name");
    try {
        EncryptedPlayerPrefs::GetInt("stageNo", 1);
    } catch (const FormatError&) {
        // The progress record keeps such a row aside and starts from the default.
    }
    return 0;
}
