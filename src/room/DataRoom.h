#pragma once
// The room catalogue, authored in the room scene and never changed by code. A room's index is its
// position in AllRoom (at most 10 rooms, for the same reason as the items).

#include "platform/Component.h"
#include "room/Room.h"

#include <vector>

class DataRoom : public Component {
public:
    void Reflect(Fields& f) override;

    // The room at `idRoom`, or nullptr outside the catalogue.
    Room* FindRoom(int idRoom);
    // Item `id` of room `idRoom`, or nullptr outside the catalogue.
    ItemRoom* FindItem(int idRoom, int id);

    std::vector<Room> AllRoom;
};
