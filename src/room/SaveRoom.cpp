/*
 * Reads and writes money and room choices straight through the current PreferenceStore, holding no
 * copy of its own. Money passes through ClampMoney in both directions, while the values of items
 * and variants are found under keys built from their indices.
 */
#include "room/SaveRoom.h"

#include "platform/PreferenceStore.h"

#include <algorithm>
#include <string>

namespace {

std::string ItemKey(int idRoom, int id) {
    // Room 1, item 2 gives "ItemRoom12"; with larger indices, room 1, item 12 and room 11, item 2
    // would share "ItemRoom112".
    return "ItemRoom" + std::to_string(idRoom) + std::to_string(id);
}

std::string UnlockKey(int idRoom, int id, int idType) {
    return "Unlock" + std::to_string(idRoom) + std::to_string(id) + std::to_string(idType);
}

PreferenceStore& Store() {
    return PreferenceStore::Current();
}

float ClampMoney(float money) {
    // Negated because every comparison with NaN is false; testing `money <= 0` would let NaN
    // through.
    if (!(money > 0.0f)) return 0.0f;  // NaN too
    return std::min(money, SaveRoom::MaxMoney);
}

}  // namespace

float SaveRoom::Money() {
    float stored = Store().GetFloat("Money", 0.0f);
    float money = ClampMoney(stored);
    // A stored NaN is caught here too, since it compares unequal to the 0 it was clamped to.
    if (money != stored)
        Store().KeepDamaged("Money", "outside 0.." + std::to_string(MaxMoney) + "; read as " + std::to_string(money));
    return money;
}
void SaveRoom::SetMoney(float money) {
    Store().SetFloat("Money", ClampMoney(money));
}
int SaveRoom::IdRoomSelecter() {
    return Store().GetInt("IdRoomSelecter");
}
void SaveRoom::SetIdRoomSelecter(int idRoom) {
    Store().SetInt("IdRoomSelecter", idRoom);
}
int SaveRoom::IdTypeSelecter() {
    return Store().GetInt("IdTypeSelecte");
}
void SaveRoom::SetIdTypeSelecter(int id) {
    Store().SetInt("IdTypeSelecte", id);
}

bool SaveRoom::CheckExistItem(int idRoom, int id) {
    return Store().HasKey(ItemKey(idRoom, id));
}

void SaveRoom::SetTypeItemRoomCurrent(int idRoom, int id, int idType) {
    Store().SetInt(ItemKey(idRoom, id), idType);
}

int SaveRoom::GetTypeItemRoomCurrent(int idRoom, int id) {
    // A 0 can mean variant 0 or no choice; CheckExistItem tells them apart.
    return Store().GetInt(ItemKey(idRoom, id));
}

void SaveRoom::UnLockItemType(int idRoom, int id, int idType) {
    Store().SetInt(UnlockKey(idRoom, id, idType), 1);
}

bool SaveRoom::CheckUnlockItem(int idRoom, int id, int idType) {
    return Store().GetInt(UnlockKey(idRoom, id, idType)) == 1;
}
