#pragma once
// Money and room choices, kept in the clear in the engine's PreferenceStore (reachable from every scene).
// Keys: "Money" (float), "IdRoomSelecter", "IdTypeSelecte" (int), "ItemRoom"<room><item> = chosen variant,
// "Unlock"<room><item><variant> = 1 when owned. Indices are written as plain decimal digits with no
// separator, so they stay unambiguous only while rooms and items per room are at most 10 (the catalogue's
// limit). Nothing here validates indices against the catalogue.

//
// Money stays within 0..MaxMoney on read and on write: a damaged or hand-edited value (1e10, -5, NaN)
// would otherwise overflow the whole-number displays and the reward sums.
class SaveRoom {
public:
    static constexpr float MaxMoney = 1e9f;  // exactly representable, and below the int range of the displays

    static float Money();  // 0 when absent
    static void SetMoney(float money);
    static int IdRoomSelecter();  // the room shown in the room scene
    static void SetIdRoomSelecter(int idRoom);
    static int IdTypeSelecter();  // the item of the current room whose picker was opened last
    static void SetIdTypeSelecter(int id);

    // Whether a variant has been chosen for the item (a stored choice of 0 counts).
    static bool CheckExistItem(int idRoom, int id);
    static void SetTypeItemRoomCurrent(int idRoom, int id, int idType);
    static int GetTypeItemRoomCurrent(int idRoom, int id);  // 0 when no choice
    static void UnLockItemType(int idRoom, int id, int idType);
    static bool CheckUnlockItem(int idRoom, int id, int idType);  // only a stored 1 means owned
};
