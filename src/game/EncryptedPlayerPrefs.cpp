/*
 * Puts a cipher between callers and the PreferenceStore, enciphering names for each lookup and
 * values on the way in and out. The setters end in SetString and the typed reads begin in
 * ReadStored, which hold the key check and the merging of absent with empty. One Encrypter serves
 * the whole process. Entry names depend on its key too, so SetKey must come before the reads and
 * writes meant for that key.
 */
#include "game/EncryptedPlayerPrefs.h"

#include "game/ArgumentError.h"
#include "game/Encrypter.h"
#include "platform/ContentError.h"
#include "platform/NumberText.h"
#include "platform/PreferenceStore.h"
#include "platform/Settings.h"

#include <memory>

namespace {

constexpr const char* kEmptyKeyMessage = "keyにはなにかしらの文字を指定してください";
constexpr const char* kMissingKeyMessage = "keyにはnull以外の値を指定してください.";

// SetKey destroys the old object, so a reference from CurrentEncrypter must not be held across a
// SetKey call.
std::unique_ptr<Encrypter> _encrypter;

// Built on first use rather than at load time, so that the settings are read only when SetKey did not come first.
const Encrypter& CurrentEncrypter() {
    if (_encrypter) return *_encrypter;
    std::string defaultKey = Settings::Current().String("/defaultCipherKey");
    if (defaultKey.empty())
        throw ContentError("settings: \"defaultCipherKey\" is missing or empty (are the settings loaded?)");
    _encrypter = std::make_unique<Encrypter>(defaultKey);
    return *_encrypter;
}

const std::string& RequireKey(const OptionalText& key) {
    if (!key) throw ArgumentNullError(kMissingKeyMessage);
    return *key;
}

// The enciphered value text of an entry; absent entries read as the empty text.
std::string ReadStored(const OptionalText& key) {
    // Checked before the cipher is fetched, so a missing key throws ArgumentNullError even when no
    // cipher key is set up.
    const std::string& name = RequireKey(key);
    // The lookup works because the same name under the same key gives the same enciphered text.
    return PreferenceStore::Current().GetString(CurrentEncrypter().Encipher(name)).value_or("");
}

std::string FloatText(float value) {
    return NumberText::Shortest(value);
}

}  // namespace

void EncryptedPlayerPrefs::SetKey(const OptionalText& key) {
    if (!key || key->empty()) throw ArgumentError(kEmptyKeyMessage);
    _encrypter = std::make_unique<Encrypter>(*key);
}

int EncryptedPlayerPrefs::GetInt(const OptionalText& key, int defaultValue) {
    std::string stored = ReadStored(key);
    return stored.empty() ? defaultValue : CurrentEncrypter().DecryptInt(stored);
}

float EncryptedPlayerPrefs::GetFloat(const OptionalText& key, float defaultValue) {
    std::string stored = ReadStored(key);
    return stored.empty() ? defaultValue : CurrentEncrypter().DecryptFloat(stored);
}

OptionalText EncryptedPlayerPrefs::GetString(const OptionalText& key, const OptionalText& defaultValue) {
    std::string stored = ReadStored(key);
    return stored.empty() ? defaultValue : CurrentEncrypter().Decrypt(stored);
}

void EncryptedPlayerPrefs::SetInt(const OptionalText& key, int value) {
    SetString(key, std::to_string(value));
}

void EncryptedPlayerPrefs::SetFloat(const OptionalText& key, float value) {
    SetString(key, FloatText(value));
}

void EncryptedPlayerPrefs::SetString(const OptionalText& key, const OptionalText& value) {
    const std::string& name = RequireKey(key);
    const Encrypter& encrypter = CurrentEncrypter();
    // A missing value is still written, as the empty text, so a later GetString returns its
    // default.
    PreferenceStore::Current().SetString(encrypter.Encipher(name), encrypter.Encipher(value));
}

bool EncryptedPlayerPrefs::HasKey(const OptionalText& key) {
    // No RequireKey here: a missing key enciphers to the empty text, and the store is asked for
    // that name.
    return PreferenceStore::Current().HasKey(CurrentEncrypter().Encipher(key));
}

void EncryptedPlayerPrefs::DeleteKey(const OptionalText& key) {
    PreferenceStore::Current().DeleteKey(CurrentEncrypter().Encipher(key));
}

void EncryptedPlayerPrefs::DeleteAll() {
    PreferenceStore::Current().DeleteAll();
}

void EncryptedPlayerPrefs::Save() {
    PreferenceStore::Current().Save();
}

void EncryptedPlayerPrefs::KeepDamaged(const std::string& key, const std::string& reason) {
    // The name is enciphered to match the stored entry, while the reason carries it in the clear.
    PreferenceStore::Current().KeepDamaged(CurrentEncrypter().Encipher(key), "\"" + key + "\" " + reason);
}
