/*
 * Checks how room progress is laid out in the preference store, by writing through SaveRoom's
 * static functions and reading the raw rows back. It also pins down what the getters return for
 * absent entries and how a stored zero differs from a missing one.
 */
#include "room/SaveRoom.h"

#include "platform/PreferenceStore.h"
#include "support/SaveDbTest.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

class SaveRoomTest : public SaveDbTest {};

TEST_F(SaveRoomTest, WritesUnderTheKeysInTheClear) {
    struct Case {
        std::function<void()> write;
        const char* key;
        const char* type;
        DbValue value;
    };
    // The indices are joined without a separator: 1, 0 and 12 give "Unlock1012". The key
    // "IdTypeSelecte" really lacks the last letter of its setter's name; a corrected spelling
    // would no longer find values already stored.
    const Case cases[] = {
        {[] { SaveRoom::SetMoney(42.5f); }, "Money", "float", 42.5},
        {[] { SaveRoom::SetIdRoomSelecter(2); }, "IdRoomSelecter", "int", int64_t{2}},
        {[] { SaveRoom::SetIdTypeSelecter(4); }, "IdTypeSelecte", "int", int64_t{4}},
        {[] { SaveRoom::SetTypeItemRoomCurrent(0, 3, 2); }, "ItemRoom03", "int", int64_t{2}},
        {[] { SaveRoom::UnLockItemType(0, 1, 2); }, "Unlock012", "int", int64_t{1}},
        {[] { SaveRoom::UnLockItemType(1, 0, 12); }, "Unlock1012", "int", int64_t{1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        c.write();
        auto row = PrefRow(c.key);
        ASSERT_EQ(row.size(), 1u);
        EXPECT_EQ(std::get<std::string>(row[0][0]), c.type);
        // The comparison covers the held type as well as the number, hence int64_t in the table.
        // 42.5 is exact in binary, so widening from float to double changes nothing.
        EXPECT_EQ(row[0][1], c.value);
    }
    Reopen();
    EXPECT_FLOAT_EQ(SaveRoom::Money(), 42.5f);
    EXPECT_EQ(SaveRoom::IdRoomSelecter(), 2);
    EXPECT_EQ(SaveRoom::IdTypeSelecter(), 4);
    EXPECT_EQ(SaveRoom::GetTypeItemRoomCurrent(0, 3), 2);
    EXPECT_TRUE(SaveRoom::CheckUnlockItem(1, 0, 12));
}

TEST_F(SaveRoomTest, AFreshInstallHasNothing) {
    EXPECT_EQ(SaveRoom::Money(), 0.0f);
    EXPECT_EQ(SaveRoom::IdRoomSelecter(), 0);
    EXPECT_EQ(SaveRoom::IdTypeSelecter(), 0);
    EXPECT_FALSE(SaveRoom::CheckExistItem(0, 0));
    EXPECT_EQ(SaveRoom::GetTypeItemRoomCurrent(0, 0), 0);
    EXPECT_FALSE(SaveRoom::CheckUnlockItem(0, 0, 0));
}

TEST_F(SaveRoomTest, AChoiceOfZeroExistsAndOnlyAStoredOneIsOwned) {
    SaveRoom::SetTypeItemRoomCurrent(0, 1, 0);
    EXPECT_TRUE(SaveRoom::CheckExistItem(0, 1));
    EXPECT_EQ(SaveRoom::GetTypeItemRoomCurrent(0, 1), 0);

    // Presence alone is not ownership: a stored 2 reads as locked, and UnLockItemType must replace
    // it with 1.
    PreferenceStore::Current().SetInt("Unlock012", 2);
    EXPECT_FALSE(SaveRoom::CheckUnlockItem(0, 1, 2));
    SaveRoom::UnLockItemType(0, 1, 2);
    EXPECT_TRUE(SaveRoom::CheckUnlockItem(0, 1, 2));
}

}  // namespace
