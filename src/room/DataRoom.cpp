/*
 * Looks up rooms and items by index with bounds checks; the returned pointers point into the
 * vectors, so resizing AllRoom or an AllItemRoom can invalidate them.
 */
#include "room/DataRoom.h"

#include "platform/Fields.h"

void DataRoom::Reflect(Fields& f) {
    f("AllRoom", AllRoom);
}

Room* DataRoom::FindRoom(int idRoom) {
    if (idRoom < 0 || idRoom >= static_cast<int>(AllRoom.size())) return nullptr;
    return &AllRoom[idRoom];
}

ItemRoom* DataRoom::FindItem(int idRoom, int id) {
    Room* room = FindRoom(idRoom);
    if (!room || id < 0 || id >= static_cast<int>(room->AllItemRoom.size())) return nullptr;
    return &room->AllItemRoom[id];
}
