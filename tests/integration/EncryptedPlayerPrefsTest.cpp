/*
 * Checks that preferences written through EncryptedPlayerPrefs are stored as cipher text, come
 * back unchanged, and fail in a defined way on bad keys, names or data. The cipher key is shared
 * static state, so the fixture sets it before each test, after the base fixture's own set-up.
 * Tests write through the encrypted layer and then look beneath it, at rows, at the entry count or
 * through PreferenceStore, with ReferenceCipher giving the expected text. Damaged entries are made
 * the other way round, by writing to the store directly.
 */
#include "game/ArgumentError.h"
#include "game/EncryptedPlayerPrefs.h"
#include "game/FormatError.h"
#include "platform/PreferenceStore.h"
#include "support/ReferenceCipher.h"
#include "support/SaveDbTest.h"

#include <gtest/gtest.h>

namespace {

class EncryptedPlayerPrefsTest : public SaveDbTest {
protected:
    void SetUp() override {
        SaveDbTest::SetUp();
        EncryptedPlayerPrefs::SetKey(kKey);
    }
    static constexpr const char* kKey = "QuietHarborPins";
};

TEST_F(EncryptedPlayerPrefsTest, StoresKeyAndValueAsCipherTextInAStringEntry) {
    EncryptedPlayerPrefs::SetInt("stageNo", -5);

    // The same key and name must give the same cipher text each time, otherwise an entry could not
    // be found again by its name.
    auto row = PrefRow(ReferenceCipher(kKey, "stageNo"));
    ASSERT_EQ(row.size(), 1u);
    EXPECT_EQ(std::get<std::string>(row[0][0]), "string");
    EXPECT_EQ(std::get<std::string>(row[0][1]), ReferenceCipher(kKey, "-5"));
    // Two characters of plain text, "-5", become six of cipher text, three for each.
    EXPECT_EQ(std::get<std::string>(row[0][1]).size(), 6u);
    EXPECT_EQ(PrefCount(), 1);
    EXPECT_EQ(EncryptedPlayerPrefs::GetInt("stageNo"), -5);
}

TEST_F(EncryptedPlayerPrefsTest, AbsentOrEmptyEntriesGiveTheDefault) {
    EXPECT_EQ(EncryptedPlayerPrefs::GetInt("neverWritten"), 0);
    EXPECT_EQ(EncryptedPlayerPrefs::GetInt("neverWritten", 7), 7);
    EXPECT_FLOAT_EQ(EncryptedPlayerPrefs::GetFloat("neverWritten", 2.5f), 2.5f);
    EXPECT_EQ(EncryptedPlayerPrefs::GetString("neverWritten"), std::nullopt);

    // An empty text reads back as if the entry were absent, so the caller's default wins. The
    // integer read does the same and does not try to parse it.
    EncryptedPlayerPrefs::SetString("name", "");
    EXPECT_EQ(EncryptedPlayerPrefs::GetString("name", "fallback"), "fallback");
    EXPECT_EQ(EncryptedPlayerPrefs::GetInt("name", 7), 7);
}

TEST_F(EncryptedPlayerPrefsTest, RoundTripsFloatsAndTexts) {
    EncryptedPlayerPrefs::SetFloat("speed", 1.25f);
    // The escapes are UTF-8 letters of two bytes each, so the cipher has to keep text beyond ASCII
    // intact.
    EncryptedPlayerPrefs::SetString("label", "Zimmer \xC3\xA9t\xC3\xA9");
    Reopen();
    EXPECT_FLOAT_EQ(EncryptedPlayerPrefs::GetFloat("speed"), 1.25f);
    EXPECT_EQ(EncryptedPlayerPrefs::GetString("label"), "Zimmer \xC3\xA9t\xC3\xA9");
}

TEST_F(EncryptedPlayerPrefsTest, AnotherKeyFindsNothingWrittenUnderTheFirst) {
    EncryptedPlayerPrefs::SetInt("stageNo", 12);
    // Entry names are enciphered too, so under another key the lookup searches for a different
    // stored name. The result is the default, not a format error, and the old entry is still there
    // when its key returns.
    EncryptedPlayerPrefs::SetKey("OtherHarborPins");
    EXPECT_FALSE(EncryptedPlayerPrefs::HasKey("stageNo"));
    EXPECT_EQ(EncryptedPlayerPrefs::GetInt("stageNo"), 0);
    EncryptedPlayerPrefs::SetKey(kKey);
    EXPECT_TRUE(EncryptedPlayerPrefs::HasKey("stageNo"));
}

TEST_F(EncryptedPlayerPrefsTest, RejectsAMissingOrEmptyCipherKeyAndKeepsTheCipher) {
    EncryptedPlayerPrefs::SetInt("stageNo", 3);
    // The first key holds no value and the second holds an empty text; both are refused. The final
    // read of 3 shows that the refusal comes before the working cipher is replaced.
    for (const OptionalText& key : {OptionalText(), OptionalText("")}) {
        try {
            EncryptedPlayerPrefs::SetKey(key);
            ADD_FAILURE() << "SetKey accepted an unusable key";
        } catch (const ArgumentError& error) {
            EXPECT_STREQ(error.what(), "keyにはなにかしらの文字を指定してください");
        }
    }
    EXPECT_EQ(EncryptedPlayerPrefs::GetInt("stageNo"), 3);
}

TEST_F(EncryptedPlayerPrefsTest, RejectsAMissingEntryNameWithoutTouchingTheStore) {
    const char* message = "keyにはnull以外の値を指定してください.";
    // Only ArgumentNullError is caught, so an exception of an unrelated type escapes and fails the
    // test.
    auto expectMissing = [&](auto call) {
        try {
            call();
            ADD_FAILURE() << "a missing name was accepted";
        } catch (const ArgumentNullError& error) {
            EXPECT_STREQ(error.what(), message);
        }
    };
    expectMissing([] { EncryptedPlayerPrefs::SetInt(std::nullopt, 1); });
    expectMissing([] { EncryptedPlayerPrefs::SetString(std::nullopt, "x"); });
    expectMissing([] { EncryptedPlayerPrefs::GetInt(std::nullopt); });
    expectMissing([] { EncryptedPlayerPrefs::GetFloat(std::nullopt, 1.0f); });
    expectMissing([] { EncryptedPlayerPrefs::GetString(std::nullopt, "x"); });
    // Two of the calls above were writes, so a count of 0 shows that the name is checked before
    // anything is stored.
    EXPECT_EQ(PrefCount(), 0);
}

TEST_F(EncryptedPlayerPrefsTest, ReadsOfDamagedEntriesRaiseFormatErrors) {
    PreferenceStore& store = PreferenceStore::Current();
    const std::string storedKey = ReferenceCipher(kKey, "stageNo");
    // The first two texts are stored raw, without passing through the cipher. The third deciphers
    // properly to "x1", which is not a number, so it fails at the later parsing step.
    const std::string damaged[] = {"abcdef", "300001", ReferenceCipher(kKey, "x1")};
    for (const std::string& stored : damaged) {
        SCOPED_TRACE(stored);
        store.SetString(storedKey, stored);
        EXPECT_THROW(EncryptedPlayerPrefs::GetInt("stageNo"), FormatError);
    }
    // The entry still holds the last value of the loop, the enciphered "x1", so the float read is
    // tested on text that deciphers but does not parse.
    EXPECT_THROW(EncryptedPlayerPrefs::GetFloat("stageNo"), FormatError);
}

TEST_F(EncryptedPlayerPrefsTest, DeletesOneEntryOrTheWholeStore) {
    EncryptedPlayerPrefs::SetInt("stageNo", 4);
    EncryptedPlayerPrefs::SetInt("Sound", 1);
    // This entry bypasses the encrypted layer. The count of 0 at the end therefore shows that
    // DeleteAll empties the whole store, plain entries included.
    PreferenceStore::Current().SetFloat("Money", 30.0f);

    EncryptedPlayerPrefs::DeleteKey("stageNo");
    EXPECT_FALSE(EncryptedPlayerPrefs::HasKey("stageNo"));
    EXPECT_TRUE(EncryptedPlayerPrefs::HasKey("Sound"));

    EncryptedPlayerPrefs::DeleteAll();
    EXPECT_EQ(PrefCount(), 0);
}

}  // namespace
