#pragma once
// One piece of furniture of a room and the variants it is offered in (index = position in typeItems).

#include "platform/Ref.h"
#include "room/TypeItem.h"

#include <string>
#include <vector>

class Fields;
class GameObject;

class ItemRoom {
public:
    void Reflect(Fields& f);

    // The title of the item's picker.
    std::string nameItem;
    // The marker inviting a choice: shown while the item has no chosen variant and its picker is closed.
    Ref<GameObject> CanvasSelect;
    std::vector<TypeItem> typeItems;
};
