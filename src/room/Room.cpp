/*
 * Hands a room's label, camera anchor and items to Fields by name.
 */
#include "room/Room.h"

#include "platform/Fields.h"

void Room::Reflect(Fields& f) {
    f("nameRoom", nameRoom);
    f("transformRoom", transformRoom);
    f("AllItemRoom", AllItemRoom);
}
