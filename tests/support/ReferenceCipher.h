#pragma once
// The stored form of a text written out the slow, obvious way, so that tests do not check the cipher
// against itself: every byte XOR the key byte at the same position, as three decimal digits.

#include <iomanip>
#include <sstream>
#include <string>

inline std::string ReferenceCipher(const std::string& key, const std::string& text) {
    std::ostringstream out;
    for (size_t i = 0; i < text.size(); ++i) {
        unsigned byte = static_cast<unsigned char>(text[i]);
        unsigned keyByte = static_cast<unsigned char>(key[i % key.size()]);
        out << std::setw(3) << std::setfill('0') << (byte ^ keyByte);
    }
    return out.str();
}
