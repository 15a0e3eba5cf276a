/*
 * Hands an item's title, marker and variants to Fields by name.
 */
#include "room/ItemRoom.h"

#include "platform/Fields.h"

void ItemRoom::Reflect(Fields& f) {
    f("nameItem", nameItem);
    f("CanvasSelect", CanvasSelect);
    f("typeItems", typeItems);
}
