// Stored cipher text from save.db: any text deciphers, or raises FormatError, under both shipped keys,
// as text, integer and float; and any text enciphers and deciphers back to itself.

#include "game/Encrypter.h"
#include "game/FormatError.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

void DecryptAll(const Encrypter& encrypter, const std::string& stored) {
    try {
        encrypter.Decrypt(stored);
    } catch (const FormatError&) {
    }
    try {
        encrypter.DecryptInt(stored);
    } catch (const FormatError&) {
    }
    try {
        encrypter.DecryptFloat(stored);
    } catch (const FormatError&) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const Encrypter progress("QuietHarborPins");
    static const Encrypter fallback("ropewrap");
    const std::string text(reinterpret_cast<const char*>(data), size);
    DecryptAll(progress, text);
    DecryptAll(fallback, text);
    if (progress.Decrypt(progress.Encipher(text)) != text) std::abort();
    return 0;
}
