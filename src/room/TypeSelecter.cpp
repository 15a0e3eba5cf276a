/*
 * Hands a touch-table line's two fields to Fields by string key.
 */
#include "room/TypeSelecter.h"

#include "platform/Fields.h"

void TypeSelecter::Reflect(Fields& f) {
    f("id", id);
    f("tagSelecter", tagSelecter);
}
