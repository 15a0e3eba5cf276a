/*
 * Turns text into groups of decimal digits and back by XOR with a repeating key. The typed reads
 * run Decrypt first and then parse the whole result strictly, so damaged text ends in FormatError
 * rather than a wrong number. The key is fixed at construction and nothing else is kept, so equal
 * texts encipher equally, which EncryptedPlayerPrefs needs to find entries by name.
 */
#include "game/Encrypter.h"

#include "game/ArgumentError.h"
#include "game/FormatError.h"
#include "platform/NumberText.h"

#include <charconv>
#include <cstdio>

namespace {

constexpr size_t kGroupLength = 3;

// The caller guarantees three characters from offset on; Decrypt does so by counting whole groups
// only.
uint8_t ParseGroup(const std::string& text, size_t offset) {
    int value = 0;
    for (size_t i = offset; i < offset + kGroupLength; ++i) {
        char digit = text[i];
        if (digit < '0' || digit > '9') throw FormatError("stored text is not made of decimal digits: " + text);
        value = value * 10 + (digit - '0');
    }
    // Three digits reach 999, and without this check 300 would wrap to 44 in the cast.
    if (value > 255) throw FormatError("stored text has a group above 255: " + text);
    return static_cast<uint8_t>(value);
}

[[noreturn]] void ThrowNotA(const std::string& text, const char* what) {
    throw FormatError("deciphered text is not " + std::string(what) + ": \"" + text + "\"");
}

int ParseInt(const std::string& text) {
    int number = 0;
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, number);
    // The stop test rejects trailing characters such as "12x"; from_chars itself reports numbers
    // outside the int range.
    if (text.empty() || error != std::errc() || stop != end) ThrowNotA(text, "a 32-bit integer");
    return number;
}

float ParseFloat(const std::string& text) {
    std::optional<float> number = NumberText::ParseFloat(text);
    if (!number) ThrowNotA(text, "a number");
    return *number;
}

}  // namespace

Encrypter::Encrypter(const std::string& key) : _key(String2Bytes(key)) {
    if (_key.empty()) throw ArgumentError("Encrypter needs a key of at least one character");
}

std::string Encrypter::Encipher(const std::optional<std::string>& value) const {
    if (!value || value->empty()) return {};
    std::vector<uint8_t> bytes = String2Bytes(*value);
    std::string result;
    result.reserve(bytes.size() * kGroupLength);
    char group[8];
    for (size_t i = 0; i < bytes.size(); ++i) {
        // Zero padding keeps groups at a fixed width, so no separator is needed: "AB" under "k"
        // gives "042041".
        std::snprintf(group, sizeof group, "%03u", static_cast<unsigned>(bytes[i] ^ _key[i % _key.size()]));
        result += group;
    }
    return result;
}

std::string Encrypter::Decrypt(const std::optional<std::string>& value) const {
    if (!value || value->empty()) return {};
    // Seven characters give two groups; one or two characters give none, hence the empty text.
    size_t groups = value->size() / kGroupLength;
    std::vector<uint8_t> bytes(groups);
    // XOR with the same key byte undoes Encipher: 42 ^ 107 is 65, "A" again.
    for (size_t i = 0; i < groups; ++i) bytes[i] = ParseGroup(*value, i * kGroupLength) ^ _key[i % _key.size()];
    return Bytes2String(bytes);
}

int Encrypter::DecryptInt(const std::optional<std::string>& value) const {
    // An empty value throws here, so GetInt tests for it first.
    return ParseInt(Decrypt(value));
}

float Encrypter::DecryptFloat(const std::optional<std::string>& value) const {
    return ParseFloat(Decrypt(value));
}

std::vector<uint8_t> Encrypter::String2Bytes(const std::string& value) {
    return {value.begin(), value.end()};
}

// std::string carries UTF-8 as it is, so decoding is taking the bytes back.
std::string Encrypter::Bytes2String(const std::vector<uint8_t>& value) {
    return {value.begin(), value.end()};
}
