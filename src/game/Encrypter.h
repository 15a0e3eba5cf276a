#pragma once
// The small string cipher that keeps progress names and values out of sight in save.db. Every UTF-8
// byte of a text is XORed with the key byte at the same position (the key restarting at its first byte
// for every text) and written as exactly three decimal digits: "A" under the key "k" is 65 ^ 107 = 42,
// stored as "042". It stops a casual look at the file, nothing more.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class Encrypter {
public:
    // Throws ArgumentError for an empty key: there would be no byte to XOR with.
    explicit Encrypter(const std::string& key);

    // Three digits per UTF-8 byte; a missing or empty text gives the empty text.
    std::string Encipher(const std::optional<std::string>& value) const;
    // Reads complete groups of three and ignores one or two trailing characters; a missing or empty text
    // gives the empty text. Throws FormatError when a group is not three digits or is above 255.
    std::string Decrypt(const std::optional<std::string>& value) const;
    // Decrypt, then the text as a 32-bit decimal integer ("-5"); FormatError when it is not one.
    int DecryptInt(const std::optional<std::string>& value) const;
    // Decrypt, then the text as a float in the C number format ("1.5"); FormatError when it is not one.
    float DecryptFloat(const std::optional<std::string>& value) const;

private:
    static std::vector<uint8_t> String2Bytes(const std::string& value);
    static std::string Bytes2String(const std::vector<uint8_t>& value);

    const std::vector<uint8_t> _key;
};
