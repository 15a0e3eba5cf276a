#pragma once
// Preferences whose key and value are both enciphered with Encrypter before they reach the engine's
// PreferenceStore: an entry named K with value V is the string entry Encipher(K) = Encipher(V).
// Numbers are stored as their decimal text (C number format), enciphered like any text.
//
// The cipher is process-wide. Until SetKey is called it is built on the product setting
// "defaultCipherKey"; the progress record calls SetKey with its own key before its first read.
// A missing text (std::nullopt) is distinct from the empty text, as for the key arguments below.
//
// Errors: ArgumentError / ArgumentNullError for unusable arguments (messages below), FormatError when a
// stored text does not decipher to what a typed read expects. They are not caught here.

#include <optional>
#include <string>

using OptionalText = std::optional<std::string>;

class EncryptedPlayerPrefs {
public:
    // Missing or empty key: ArgumentError "keyにはなにかしらの文字を指定してください"; the cipher stays.
    static void SetKey(const OptionalText& key);

    // The typed reads: missing key -> ArgumentNullError "keyにはnull以外の値を指定してください.";
    // an absent entry, or one that stores the empty text, gives the default.
    static int GetInt(const OptionalText& key, int defaultValue = 0);
    static float GetFloat(const OptionalText& key, float defaultValue = 0.0f);
    static OptionalText GetString(const OptionalText& key, const OptionalText& defaultValue = std::nullopt);

    // Missing key: ArgumentNullError as above; nothing is written.
    static void SetInt(const OptionalText& key, int value);
    static void SetFloat(const OptionalText& key, float value);
    static void SetString(const OptionalText& key, const OptionalText& value);

    static bool HasKey(const OptionalText& key);
    static void DeleteKey(const OptionalText& key);
    // Deletes every preference, the ones stored in the clear included.
    static void DeleteAll();
    static void Save();
    // Keeps a copy of the stored entry of `key` in the damaged-entries table (PreferenceStore::KeepDamaged),
    // for a caller that found its text unusable and is about to write over it.
    static void KeepDamaged(const std::string& key, const std::string& reason);
};
