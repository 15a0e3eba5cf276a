/*
 * Hands a furniture variant's five fields to Fields under fixed string keys.
 */
#include "room/TypeItem.h"

#include "platform/Fields.h"
#include "platform/render/SpriteRenderer.h"

void TypeItem::Reflect(Fields& f) {
    f("nameType", nameType);
    f("obj", obj);
    f("icon", icon);
    f("price", price);
    f("material", material);
}
