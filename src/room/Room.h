#pragma once
// One room of the catalogue: its label, the camera anchor and its furniture (index = position in
// AllItemRoom; at most 10, because the saved keys run the indices together).

#include "platform/Ref.h"
#include "room/ItemRoom.h"

#include <string>
#include <vector>

class Fields;
class GameObject;

class Room {
public:
    void Reflect(Fields& f);

    std::string nameRoom;
    // The room camera stands at this object's world position while the room is shown.
    Ref<GameObject> transformRoom;
    std::vector<ItemRoom> AllItemRoom;
};
