/*
 * Pins down the stored form of enciphered text: a byte is XORed with the key byte at its position,
 * the key starting over when it runs out, and the result is written as three decimal digits. The
 * same cases are held against ReferenceCipher and read back through Decrypt, and a few stored
 * forms are worked out by hand. The remaining tests cover missing, cut-off and malformed input,
 * number parsing and the empty key.
 */
#include "game/ArgumentError.h"
#include "game/Encrypter.h"
#include "game/FormatError.h"
#include "support/ReferenceCipher.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

struct CipherCase {
    const char* what;
    std::string key;
    std::string text;
};

const CipherCase kCipherCases[] = {
    {"one ASCII letter is three digits", "ropewrap", "A"},
    {"a two-byte UTF-8 character is six digits", "ropewrap", "\xC3\xA9"},
    {"a text longer than the key starts the key over", "ab", "abcab"},
    {"minus five is two characters", "ropewrap", "-5"},
    {"a progress key name", "QuietHarborPins", "stageNo"},
    {"bytes that XOR to zero", "same", "same"},
};

TEST(EncrypterTest, EnciphersToThreeDigitsPerByteAndReadsBack) {
    for (const CipherCase& c : kCipherCases) {
        SCOPED_TRACE(c.what);
        Encrypter encrypter(c.key);
        std::string stored = encrypter.Encipher(c.text);
        // Reading back alone would still pass if Encipher and Decrypt changed their format
        // together, which would make texts stored earlier unreadable.
        EXPECT_EQ(stored, ReferenceCipher(c.key, c.text));
        EXPECT_EQ(stored.size(), 3 * c.text.size());
        EXPECT_EQ(encrypter.Decrypt(stored), c.text);
    }
}

TEST(EncrypterTest, KnownStoredFormsWrittenByHand) {
    // 's' 115 ^ 'Q' 81 = 34, 't' 116 ^ 'u' 117 = 1, ...; '1' 49 ^ 'Q' 81 = 96, '2' 50 ^ 'u' 117 = 71.
    Encrypter progress("QuietHarborPins");
    EXPECT_EQ(progress.Encipher("stageNo"), "034001008002017006014");
    EXPECT_EQ(progress.Encipher("12"), "096071");
    // Position 2 uses the key's first byte again: 'c' 99 ^ 'a' 97 = 2.
    EXPECT_EQ(Encrypter("ab").Encipher("abc"), "000000002");
}

TEST(EncrypterTest, MissingAndEmptyTextsStayEmpty) {
    Encrypter encrypter("ropewrap");
    EXPECT_EQ(encrypter.Encipher(std::nullopt), "");
    EXPECT_EQ(encrypter.Encipher(""), "");
    EXPECT_EQ(encrypter.Decrypt(std::nullopt), "");
    EXPECT_EQ(encrypter.Decrypt(""), "");
}

TEST(EncrypterTest, IgnoresAnIncompleteLastGroup) {
    Encrypter encrypter("ropewrap");
    std::string stored = encrypter.Encipher("Pin");
    EXPECT_EQ(encrypter.Decrypt(stored + "1"), "Pin");
    EXPECT_EQ(encrypter.Decrypt(stored + "12"), "Pin");
    EXPECT_EQ(encrypter.Decrypt("12"), "");
}

TEST(EncrypterTest, ParsesNumbersFromDecipheredText) {
    Encrypter encrypter("ropewrap");
    EXPECT_EQ(encrypter.DecryptInt(encrypter.Encipher("-5")), -5);
    EXPECT_EQ(encrypter.DecryptInt(encrypter.Encipher("2147483647")), 2147483647);
    EXPECT_FLOAT_EQ(encrypter.DecryptFloat(encrypter.Encipher("1.5")), 1.5f);
}

TEST(EncrypterTest, RejectsTextsThatAreNotNumbers) {
    Encrypter encrypter("ropewrap");
    // A letter, values past the 255 a byte can hold, and a space or sign that a lenient number
    // parser would take. Each is three characters long, so none passes as an incomplete group.
    const std::string notStored[] = {"0a1", "256", "999", " 12", "-01"};
    for (const std::string& stored : notStored) {
        SCOPED_TRACE(stored);
        EXPECT_THROW(encrypter.Decrypt(stored), FormatError);
    }
    // Enciphered first, these are well-formed stored texts, so it is the number parsing that has
    // to refuse them. 2147483648 is one past the largest 32-bit int.
    const std::string notIntegers[] = {"", "x1", "1.5", "12 ", "2147483648"};
    for (const std::string& text : notIntegers) {
        SCOPED_TRACE(text);
        EXPECT_THROW(encrypter.DecryptInt(encrypter.Encipher(text)), FormatError);
    }
    EXPECT_THROW(encrypter.DecryptFloat(encrypter.Encipher("one")), FormatError);
}

TEST(EncrypterTest, RefusesAnEmptyKey) {
    EXPECT_THROW(Encrypter(""), ArgumentError);
}

}  // namespace
